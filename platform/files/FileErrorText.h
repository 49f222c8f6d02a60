#pragma once

#include <QString>

// What a failed call of the system means, from its errno, as a German sentence for the user:
// "Kein freier Speicherplatz auf dem Gerät." for ENOSPC and EDQUOT.
QString FileErrorText(int error);
