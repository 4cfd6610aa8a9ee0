#include "replay/replay_recorder.h"

ReplayRecorder::ReplayRecorder(Console& inner, ReplayWriter& writer)
    : Console(lineStream, inner.out()), inner(inner), writer(writer) {}

void ReplayRecorder::pause() {
    inner.pause();
    writer.key();
    waited();
}

bool ReplayRecorder::keyPending() {
    const bool pending = inner.keyPending();
    if (pending && !hurried) {
        writer.hurry(keyChecks);
        hurried = true;
    }
    ++keyChecks;
    return pending;
}

void ReplayRecorder::waited() {
    keyChecks = 0;
    hurried = false;
}

ReplayRecorder::LineTaker::int_type ReplayRecorder::LineTaker::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    std::istream& source = owner.inner.in();
    line.clear();
    if (!std::getline(source, line)) {
        if (line.empty()) {
            return traits_type::eof();
        }
    }
    if (source.eof()) {
        owner.writer.lastPart(line);
    } else {
        owner.writer.line(line);
        line += '\n';
    }
    owner.waited();
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(*gptr());
}
