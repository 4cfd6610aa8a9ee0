#pragma once

#include <string>

// Runs a program in a directory with its standard input, output and error bound to
// files, waits for it, and returns its exit status (-1 when it did not exit normally).
// The arguments are one command-line string of words without quotes. The files hold
// the lines as the program meant them: LF line ends, on every system.
int runProcess(const std::string& directory, const std::string& program,
               const std::string& arguments, const std::string& inputPath,
               const std::string& outputPath, const std::string& errorPath);
