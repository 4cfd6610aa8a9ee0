#include "support/run_process.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::filesystem::path pathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::wstring wide(const std::string& text) {
    return pathOf(text).wstring();
}

HANDLE openInherited(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The Windows C library ends the lines of standard output and error with CR LF; the
// tests read what the game meant, as on every other system.
void turnLineEndsIntoLineFeeds(const std::string& path) {
    std::string text;
    {
        std::ifstream in(pathOf(path), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            plain += text[i];
        }
    }
    std::ofstream(pathOf(path), std::ios::binary | std::ios::trunc) << plain;
}

// Under load, wine now and then fails to create a process at all. Such a start is said
// on standard error and noted where the wine session counts its restarts, so that a
// pass that needed one shows in the run's summary.
void noteFailedStart(const std::string& program, DWORD error) {
    const std::string note = "wine did not start " + program + " (CreateProcess error " +
                             std::to_string(error) + "): starting it again";
    std::cerr << note << std::endl;
    if (const char* restarts = std::getenv("ANGELSEAL_WINE_RESTARTS");
        restarts != nullptr && *restarts != '\0') {
        const std::string path = restarts[0] == '/' ? std::string("Z:") + restarts : restarts;
        std::ofstream(pathOf(path), std::ios::app) << note << "\n";
    }
}

// Creates the process, up to three times when the system fails to create it; a process
// that started and then failed is never started again.
bool startProcess(std::wstring commandLine, const std::string& program,
                  const std::string& directory, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process) {
    for (int attempt = 1;; ++attempt) {
        if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             wide(directory).c_str(), &startup, &process) != 0) {
            return true;
        }
        if (attempt == 3) {
            return false;
        }
        noteFailedStart(program, ::GetLastError());
    }
}

} // namespace

int runProcess(const std::string& directory, const std::string& program,
               const std::string& arguments, const std::string& inputPath,
               const std::string& outputPath, const std::string& errorPath) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = openInherited(inputPath, GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = openInherited(outputPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = openInherited(errorPath, GENERIC_WRITE, CREATE_ALWAYS);
    const std::wstring commandLine = L"\"" + wide(program) + L"\" " + wide(arguments);
    PROCESS_INFORMATION process{};
    const bool started = startProcess(commandLine, program, directory, startup, process);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
    if (!started) {
        return -1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    turnLineEndsIntoLineFeeds(outputPath);
    turnLineEndsIntoLineFeeds(errorPath);
    return static_cast<int>(status);
}
