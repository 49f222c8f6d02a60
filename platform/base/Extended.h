#pragma once

// Layer platform/base (library kelmora_base): what every layer stands on, without Qt: the
// extended type, the FPU mask, the owning object list, the worker pool. It includes nothing of
// the project's but itself. docs/architecture.md maps the layers.

// The 80-bit x87 extended type: every coordinate, charge, field value and step size.
using Extended = long double;
