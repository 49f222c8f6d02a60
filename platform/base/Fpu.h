#pragma once

// Adds the invalid-operation exception to the FPU's exception mask, keeping the other flags.
// From then on a NaN comparison is simply unordered and 0/0 gives a NaN, never a trap.
void MaskInvalidOperation();

// True when the invalid-operation exception is masked (does not trap).
bool InvalidOperationMasked();
