#pragma once

// Runs the benchmarks that the command line selects, as the library's own main() does, for a
// program that prints a summary of its own afterwards. False when the command line holds an
// argument that the library does not know; it has been reported then.
bool RunBenchmarks(int argc, char** argv);
