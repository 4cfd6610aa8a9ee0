// Memory that runs out while the page's terminal gathers the game's text, as compiled
// for the page: the terminal's stream swallows what its buffer throws and only goes
// bad, so the output says itself that memory ran out, and shows nothing after the text
// it lost. Run with node (the page's calls answered by page_calls_stub.js); the status
// is the number of failed checks.

#include <cstdio>
#include <cstdlib>
#include <new>
#include <ostream>

#include <emscripten.h>

#include "platform/browser/browser_terminal_output.h"

namespace {

// While set, every allocation fails, as when the page's memory can grow no more.
bool allocationsFail = false;

int failed = 0;

void check(bool holds, const char* what) {
    std::printf("%s: %s\n", holds ? "ok" : "FAILED", what);
    failed += holds ? 0 : 1;
}

int bytesShown() {
    return EM_ASM_INT({ return Module.shownBytes; });
}

} // namespace

void* operator new(std::size_t size) {
    void* memory = allocationsFail ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

int main() {
    BrowserTerminalOutput output;
    std::ostream terminal(&output);
    terminal << "Angel" << std::flush;
    check(!output.ranOutOfMemory() && bytesShown() == 5, "the game's text is shown");

    // The screen's text grows past what it holds in place: it must allocate.
    allocationsFail = true;
    terminal << " Seal: the hero's roster, every weapon of the hoard listed" << std::flush;
    allocationsFail = false;
    check(output.ranOutOfMemory(), "memory that ran out is known");
    check(terminal.good(), "the stream is not taken for one that failed to write");

    const int shownBefore = bytesShown();
    terminal << "~~~ Main Menu ~~~\n" << std::flush;
    check(bytesShown() == shownBefore, "nothing after the lost text is shown");
    return failed;
}
