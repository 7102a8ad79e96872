// The shell's module state.
#include "shell/shell_state.h"

ShellState Shell;

void ResetShellState() {
  // The accelerator table and the modules outlive a reset of the values.
  AcceleratorTable accelerators = std::move(Shell.Accelerators);
  ResourceModule* wave = Shell.WaveModule;
  Shell = ShellState{};
  Shell.Accelerators = std::move(accelerators);
  Shell.WaveModule = wave;
}
