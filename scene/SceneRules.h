#pragma once

#include "scene/SceneData.h"

#include <QString>

#include <cstdint>

// The checks that a scene file's values pass, with their German texts; the reader checks each
// value as it reads it, the writer the whole scene before it writes.

// Empty when value lies in [minimum, maximum]; else why not. shown is the value as the file
// writes it.
QString RangeFault(int64_t value, const QString& shown, int32_t minimum, int32_t maximum);

QString TooManyPolesFault();
// More probes, voltmeters or levels than a file may hold.
QString TooManyToolsFault();

QString TooManyTestChargesFault();

// Empty for a test charge's mass above zero and a shown time of zero or more; else why not.
QString MassFault(Extended mass);
QString TimeFault(Extended time);

// Empty for a step the settings dialog takes (above zero, NaN excluded); else why not.
QString StepFault(Extended step);

// The first value of data that a scene file may not hold, as "key path: reason"; empty when
// every value may be written.
QString SceneDataFault(const TSceneData& data);
