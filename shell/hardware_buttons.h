// The four hardware application buttons: taken as hot keys 400-403 while the
// game is in front, given back while another program is, and the eighteen
// actions a button can run.
#pragma once

#include "platform/window.h"

constexpr int kHardwareHotKeyBase = 400;
constexpr int kHardwareActionCount = 18;

enum HardwareButtonAction : int {
  ActionNone = 0,
  ActionNewOrEndGame = 1,
  ActionToggleDiscards = 2,
  ActionLastHandPoints = 3,
  ActionRules = 4,
  ActionStatistics = 5,
  ActionCompass = 6,
  ActionPreferences = 7,
  ActionDiscardOrClaim = 8,
  ActionUp = 9,
  ActionGoToSnapshot = 10,
  ActionRestartHand = 11,
  ActionHint = 12,
  ActionDeclareReady = 13,
  ActionMahjong = 14,
  ActionKong = 15,
  ActionPause = 16,
  ActionSave = 17,
};

void RegisterHardwareButtons(WindowHandle window);
void ReleaseHardwareButtons();
void ReRegisterHardwareButtons();
// Runs the action of button 0-3 (only while its hot key is registered).
void RunHardwareButtonAction(int button);
// The discards panel is shown over the hand (display mode 1).
bool DiscardPanelCoversHandForButtons();
