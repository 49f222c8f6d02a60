#pragma once

// The 80-bit x87 extended type: every coordinate, charge, field value and step size.
using Extended = long double;
