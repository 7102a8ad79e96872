// The shell's module state.
#include "shell/shell_state.h"

ShellState Shell;

void ResetShellState() {
  // The accelerator table outlives a reset of the values.
  AcceleratorTable accelerators = std::move(Shell.Accelerators);
  Shell = ShellState{};
  Shell.Accelerators = std::move(accelerators);
}
