// What the view tests' stand-ins of the shell and dialogs keep.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ViewFakeState {
  uint32_t MainWindow = 0;
  std::set<int> Checked;
  std::map<int, int> Enabled;
  std::vector<int> Sounds;
  std::vector<std::u16string> Messages;
  int CompassToggles = 0;
  int SplashMode = 0;
  int ClaimDialogOpen = 0;
  int DragCalls = 0;
};
extern ViewFakeState ViewFakes;
void ResetViewFakes();
