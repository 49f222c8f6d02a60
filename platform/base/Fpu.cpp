#include "platform/base/Fpu.h"

#include <cfenv>

void MaskInvalidOperation()
{
    // glibc: fedisableexcept masks (disables the trap of) the given exceptions and leaves the
    // others as they are; division by zero and overflow stay masked as the platform sets them.
    fedisableexcept(FE_INVALID);
}

bool InvalidOperationMasked()
{
    return (fegetexcept() & FE_INVALID) == 0;
}
