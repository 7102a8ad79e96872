// What the points dialog tests' stand-ins of the shell keep.
#pragma once

#include <map>
#include <string>

#include "platform/window.h"

struct PointsFakeState {
  int Bar = -1;
  std::map<int, int> ResumeEnabled;
  int CompassButtonHidden = 0;
  int HideToggles = 0;
  WindowHandle DialogWindow = kNoWindow;
  int CompassClosed = -1;
};
extern PointsFakeState PointsFakes;
void ResetPointsFakes();
