/*
 * Runs a program by shell from a folder, its three standard streams tied to files, and returns its
 * exit status.
 */
#include "support/run_process.h"

#include <sys/wait.h>

#include <cstdlib>

int runProcess(const std::string& directory, const std::string& program,
               const std::string& arguments, const std::string& inputPath,
               const std::string& outputPath, const std::string& errorPath) {
    const std::string command = "cd '" + directory + "' && '" + program + "' " + arguments +
                                " < '" + inputPath + "' > '" + outputPath + "' 2> '" + errorPath +
                                "'";
    const int raw = std::system(command.c_str());
    // Any end other than a normal exit, such as a signal, gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
