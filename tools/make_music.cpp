// Synthesizes the game's six music loops into WAV files: a few oscillators, envelopes
// and note patterns, nothing sampled. Usage: make_music <output folder>
//
// Every loop is rendered on a circle: a note or an echo that rings past the loop's end
// continues at its start, so the last sample leads into the first like any two
// neighbours and the loop repeats without a click. Loops are whole bars long.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "music/music_files.h"

namespace {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// Loudest sample of every loop, as a fraction of full scale.
constexpr double kPeak = 0.6;

enum class Wave { Sine, Triangle, Saw, Square, Bell, Kick, Snare, Hat, Timpani };

struct Instrument {
    Wave wave;
    double attack;  // seconds from silence to full
    double decay;   // seconds from full down to the sustain level
    double sustain; // level held until the note ends
    double release; // seconds from the note's end to silence
    double cutoff;  // low-pass corner in Hz; 0 leaves the tone unfiltered
    double vibrato; // depth in semitones, at 5 Hz, fading in over the first half second
};

struct Note {
    double beat;  // start, in beats from the loop's start
    double beats; // length until the release begins
    double midi;  // pitch as a MIDI note number (69 is A 440 Hz)
};

struct Part {
    Instrument instrument;
    double gain;
    std::vector<Note> notes;
};

struct Tune {
    std::string fileName;
    double beatsPerMinute;
    int bars;
    double echoBeats; // delay of the echo; 0 for none
    double echoGain;  // each repeat is this much quieter than the one before
    std::vector<Part> parts;
};

constexpr int kBeatsPerBar = 4;

// Notes written as text, one token per step: "c4/1" is middle C for one beat,
// "a3+c4+e4/4" a chord of four beats, "r/0.5" half a beat of rest, "g4/1/3" a third
// of a beat. Sharps are "#", flats "b" after the letter ("bb3" is the B flat below
// middle C).
std::vector<Note> notes(std::string_view text, double startBeat = 0.0) {
    std::vector<Note> result;
    double beat = startBeat;
    std::istringstream tokens{std::string(text)};
    std::string token;
    while (tokens >> token) {
        const auto slash = token.find('/');
        const auto divisor = token.find('/', slash + 1);
        double beats = std::stod(token.substr(slash + 1));
        if (divisor != std::string::npos) {
            beats /= std::stod(token.substr(divisor + 1));
        }
        std::istringstream pitches(token.substr(0, slash));
        std::string pitch;
        while (std::getline(pitches, pitch, '+')) {
            if (pitch == "r") {
                continue;
            }
            static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // a to g
            int semitone = kSemitone[pitch[0] - 'a'];
            std::size_t at = 1;
            if (pitch[at] == '#') {
                ++semitone;
                ++at;
            } else if (pitch[at] == 'b') {
                --semitone;
                ++at;
            }
            const int octave = std::stoi(pitch.substr(at));
            result.push_back({beat, beats, 12.0 * (octave + 1) + semitone});
        }
        beat += beats;
    }
    return result;
}

// The same pattern once per bar, for drums and ostinatos.
std::vector<Note> everyBar(std::string_view bar, int bars) {
    std::vector<Note> result;
    for (int i = 0; i < bars; ++i) {
        const auto one = notes(bar, static_cast<double>(i * kBeatsPerBar));
        result.insert(result.end(), one.begin(), one.end());
    }
    return result;
}

double frequencyOf(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The correction that takes the click out of a saw or square edge (polyBLEP).
double edgeCorrection(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A small deterministic noise source, so every build writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed | 1u) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

double envelope(const Instrument& instrument, double time, double held) {
    const auto level = [&](double t) {
        if (t < instrument.attack) {
            return t / instrument.attack;
        }
        const double sinceFull = t - instrument.attack;
        if (sinceFull < instrument.decay) {
            return 1.0 - (1.0 - instrument.sustain) * sinceFull / instrument.decay;
        }
        return instrument.sustain;
    };
    if (time < held) {
        return level(time);
    }
    const double fade = 1.0 - (time - held) / instrument.release;
    return fade > 0.0 ? level(held) * fade : 0.0;
}

// Adds one note into the circular loop buffer.
void renderNote(const Instrument& instrument, double gain, const Note& note, double secondsPerBeat,
                std::vector<double>& loop, std::uint32_t seed) {
    const double held = note.beats * secondsPerBeat;
    const auto length = static_cast<std::size_t>((held + instrument.release) * kSampleRate);
    const auto start =
        static_cast<std::size_t>(std::lround(note.beat * secondsPerBeat * kSampleRate));
    const double baseFrequency = frequencyOf(note.midi);
    const double smoothing = instrument.cutoff > 0.0
                                 ? 1.0 - std::exp(-2.0 * kPi * instrument.cutoff / kSampleRate)
                                 : 1.0;
    Noise noise(seed);
    double phase = 0.0;
    double modulatorPhase = 0.0;
    double filtered = 0.0;
    double previousNoise = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double vibratoDepth = instrument.vibrato * std::min(1.0, time * 2.0);
        const double frequency =
            baseFrequency * std::pow(2.0, vibratoDepth * std::sin(2.0 * kPi * 5.0 * time) / 12.0);
        const double step = frequency / kSampleRate;
        double sample = 0.0;
        switch (instrument.wave) {
        case Wave::Sine:
            sample = std::sin(2.0 * kPi * phase);
            break;
        case Wave::Triangle:
            sample = 4.0 * std::abs(phase - 0.5) - 1.0;
            break;
        case Wave::Saw:
            sample = 2.0 * phase - 1.0 - edgeCorrection(phase, step);
            break;
        case Wave::Square:
            sample = (phase < 0.5 ? 1.0 : -1.0) + edgeCorrection(phase, step) -
                     edgeCorrection(std::fmod(phase + 0.5, 1.0), step);
            break;
        case Wave::Bell: {
            // Frequency modulation at an inharmonic ratio; the brightness dies away first.
            const double index = 3.0 * std::exp(-time * 3.0);
            sample = std::sin(2.0 * kPi * phase + index * std::sin(2.0 * kPi * modulatorPhase));
            modulatorPhase = std::fmod(modulatorPhase + step * 3.5, 1.0);
            break;
        }
        case Wave::Kick: {
            const double sweep = 45.0 + 110.0 * std::exp(-time * 30.0);
            sample = std::sin(2.0 * kPi * phase);
            phase = std::fmod(phase + sweep / kSampleRate, 1.0);
            break;
        }
        case Wave::Snare:
            sample = 0.7 * noise.next() * std::exp(-time * 18.0) +
                     0.5 * std::sin(2.0 * kPi * 185.0 * time) * std::exp(-time * 25.0);
            break;
        case Wave::Hat: {
            // The difference of neighbouring noise samples keeps only the hiss.
            const double white = noise.next();
            sample = (white - previousNoise) * 0.5 * std::exp(-time * 60.0);
            previousNoise = white;
            break;
        }
        case Wave::Timpani: {
            const double sweep = baseFrequency * (1.0 + 0.15 * std::exp(-time * 12.0));
            sample = std::sin(2.0 * kPi * phase) * std::exp(-time * 1.8) +
                     0.3 * noise.next() * std::exp(-time * 40.0);
            phase = std::fmod(phase + sweep / kSampleRate, 1.0);
            break;
        }
        }
        if (instrument.wave != Wave::Kick && instrument.wave != Wave::Timpani) {
            phase = std::fmod(phase + step, 1.0);
        }
        filtered += smoothing * (sample - filtered);
        loop[(start + i) % loop.size()] += gain * envelope(instrument, time, held) * filtered;
    }
}

std::vector<std::int16_t> render(const Tune& tune) {
    const double secondsPerBeat = 60.0 / tune.beatsPerMinute;
    const auto length = static_cast<std::size_t>(
        std::lround(tune.bars * kBeatsPerBar * secondsPerBeat * kSampleRate));
    std::vector<double> dry(length, 0.0);
    std::uint32_t seed = 1;
    for (const auto& part : tune.parts) {
        for (const auto& note : part.notes) {
            renderNote(part.instrument, part.gain, note, secondsPerBeat, dry, seed++ * 2654435761u);
        }
    }
    std::vector<double> mixed = dry;
    if (tune.echoBeats > 0.0) {
        const auto delay =
            static_cast<std::size_t>(std::lround(tune.echoBeats * secondsPerBeat * kSampleRate));
        double gain = 1.0;
        for (int repeat = 1; repeat <= 5; ++repeat) {
            gain *= tune.echoGain;
            const std::size_t shift = (repeat * delay) % length;
            for (std::size_t i = 0; i < length; ++i) {
                mixed[(i + shift) % length] += gain * dry[i];
            }
        }
    }
    double loudest = 0.0;
    for (const double sample : mixed) {
        loudest = std::max(loudest, std::abs(sample));
    }
    const double scale = loudest > 0.0 ? kPeak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> pcm;
    pcm.reserve(length);
    for (const double sample : mixed) {
        pcm.push_back(static_cast<std::int16_t>(std::lround(sample * scale)));
    }
    return pcm;
}

void putLittleEndian(std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

bool writeWave(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out << "RIFF";
    putLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLittleEndian(out, 16, 4);              // size of the format chunk
    putLittleEndian(out, 1, 2);               // integer PCM
    putLittleEndian(out, 1, 2);               // mono
    putLittleEndian(out, kSampleRate, 4);     // frames per second
    putLittleEndian(out, kSampleRate * 2, 4); // bytes per second
    putLittleEndian(out, 2, 2);               // bytes per frame
    putLittleEndian(out, 16, 2);              // bits per sample
    out << "data";
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : pcm) {
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return static_cast<bool>(out.flush());
}

// The instruments, shared by the tunes.
constexpr Instrument kSoftPad{Wave::Triangle, 0.6, 0.5, 0.7, 1.2, 1200.0, 0.0};
constexpr Instrument kPluck{Wave::Triangle, 0.005, 0.35, 0.0, 0.3, 2500.0, 0.0};
constexpr Instrument kFlute{Wave::Sine, 0.08, 0.2, 0.8, 0.4, 0.0, 0.15};
constexpr Instrument kSineBass{Wave::Sine, 0.02, 0.3, 0.7, 0.3, 0.0, 0.0};
constexpr Instrument kBell{Wave::Bell, 0.003, 2.5, 0.0, 1.5, 0.0, 0.0};
constexpr Instrument kDarkPad{Wave::Saw, 1.0, 1.0, 0.8, 1.5, 500.0, 0.08};
constexpr Instrument kDrivingBass{Wave::Square, 0.005, 0.12, 0.5, 0.05, 700.0, 0.0};
constexpr Instrument kLead{Wave::Saw, 0.01, 0.2, 0.6, 0.12, 2200.0, 0.12};
constexpr Instrument kStab{Wave::Saw, 0.005, 0.15, 0.3, 0.1, 1500.0, 0.0};
constexpr Instrument kBrass{Wave::Saw, 0.03, 0.15, 0.75, 0.15, 1800.0, 0.05};
constexpr Instrument kKick{Wave::Kick, 0.002, 0.25, 0.0, 0.05, 0.0, 0.0};
constexpr Instrument kSnare{Wave::Snare, 0.001, 0.2, 0.0, 0.05, 5000.0, 0.0};
constexpr Instrument kHat{Wave::Hat, 0.001, 0.05, 0.0, 0.02, 0.0, 0.0};
constexpr Instrument kTimpani{Wave::Timpani, 0.004, 2.0, 0.0, 0.5, 900.0, 0.0};
constexpr Instrument kDrone{Wave::Saw, 0.8, 0.5, 0.9, 1.0, 260.0, 0.0};

// Calm: F major, a slow arpeggio under a flute line, I vi IV V twice.
Tune prelude() {
    return {.fileName = music::Prelude,
            .beatsPerMinute = 80.0,
            .bars = 8,
            .echoBeats = 0.75,
            .echoGain = 0.3,
            .parts = {
                {kSoftPad, 0.22,
                 notes("f3+a3+c4/4 d3+f3+a3/4 bb2+d3+f3/4 c3+e3+g3/4 "
                       "f3+a3+c4/4 a2+c3+e3/4 bb2+d3+f3/4 c3+e3+g3+bb3/4")},
                {kSineBass, 0.35, notes("f2/4 d2/4 bb1/4 c2/4 f2/4 a1/4 bb1/4 c2/4")},
                {kPluck, 0.18,
                 notes("f4/0.5 a4/0.5 c5/0.5 a4/0.5 f4/0.5 a4/0.5 c5/0.5 a4/0.5 "
                       "d4/0.5 f4/0.5 a4/0.5 f4/0.5 d4/0.5 f4/0.5 a4/0.5 f4/0.5 "
                       "bb3/0.5 d4/0.5 f4/0.5 d4/0.5 bb3/0.5 d4/0.5 f4/0.5 d4/0.5 "
                       "c4/0.5 e4/0.5 g4/0.5 e4/0.5 c4/0.5 e4/0.5 g4/0.5 e4/0.5 "
                       "f4/0.5 a4/0.5 c5/0.5 a4/0.5 f4/0.5 a4/0.5 c5/0.5 a4/0.5 "
                       "a3/0.5 c4/0.5 e4/0.5 c4/0.5 a3/0.5 c4/0.5 e4/0.5 c4/0.5 "
                       "bb3/0.5 d4/0.5 f4/0.5 d4/0.5 bb3/0.5 d4/0.5 f4/0.5 d4/0.5 "
                       "c4/0.5 e4/0.5 g4/0.5 bb4/0.5 c5/0.5 bb4/0.5 g4/0.5 e4/0.5")},
                {kFlute, 0.3,
                 notes("r/1 c5/1 f5/1.5 e5/0.5 d5/3 c5/1 bb4/1.5 a4/0.5 g4/1 f4/1 g4/4 "
                       "r/1 c5/1 a5/1.5 g5/0.5 e5/3 c5/1 d5/1.5 c5/0.5 bb4/1 a4/1 g4/3.5 r/0.5")}}};
}

// Mysterious: D minor with a raised fourth, bells over a dark pad and a drone.
Tune pimIntro() {
    return {.fileName = music::PimIntro,
            .beatsPerMinute = 66.0,
            .bars = 6,
            .echoBeats = 1.5,
            .echoGain = 0.45,
            .parts = {{kDarkPad, 0.2,
                       notes("d3+a3+e4/4 eb3+bb3+g4/4 d3+a3+f4/4 c#3+g#3+e4/4 d3+a3+e4/4 "
                             "bb2+f3+g#3/4")},
                      {kDrone, 0.3, notes("d2/4 d2/4 d2/4 c#2/4 d2/4 bb1/4")},
                      {kBell, 0.16,
                       notes("a5/1.5 g#5/0.5 e5/2 r/1 bb5/1 g5/2 r/0.5 f5/0.5 e5/1 d5/2 g#4/2 "
                             "r/2 a5/0.5 e6/1.5 d6/1 g#5/1 f5/2 r/2")}}};
}

// Driving: A minor at a gallop, eighth-note bass, drums and a saw lead.
Tune harlBattle() {
    const int bars = 8;
    return {.fileName = music::HarlBattle,
            .beatsPerMinute = 150.0,
            .bars = bars,
            .echoBeats = 0.0,
            .echoGain = 0.0,
            .parts = {{kKick, 0.6, everyBar("c2/1 c2/0.5 c2/0.5 c2/1 c2/1", bars)},
                      {kSnare, 0.35, everyBar("r/1 c4/1 r/1 c4/0.75 c4/0.25", bars)},
                      {kHat, 0.5,
                       everyBar("c6/0.5 c6/0.5 c6/0.5 c6/0.5 c6/0.5 c6/0.5 c6/0.5 c6/0.5", bars)},
                      {kDrivingBass, 0.3,
                       notes("a1/0.5 a1/0.5 a2/0.5 a1/0.5 a1/0.5 a2/0.5 a1/0.5 g2/0.5 "
                             "f1/0.5 f1/0.5 f2/0.5 f1/0.5 f1/0.5 f2/0.5 f1/0.5 e2/0.5 "
                             "g1/0.5 g1/0.5 g2/0.5 g1/0.5 g1/0.5 g2/0.5 g1/0.5 d2/0.5 "
                             "e1/0.5 e1/0.5 e2/0.5 e1/0.5 e1/0.5 e2/0.5 e1/0.5 g#1/0.5 "
                             "a1/0.5 a1/0.5 a2/0.5 a1/0.5 a1/0.5 a2/0.5 a1/0.5 g2/0.5 "
                             "f1/0.5 f1/0.5 f2/0.5 f1/0.5 f1/0.5 f2/0.5 f1/0.5 e2/0.5 "
                             "d2/0.5 d2/0.5 d3/0.5 d2/0.5 e2/0.5 e2/0.5 e3/0.5 e2/0.5 "
                             "e1/0.5 e1/0.5 e2/0.5 e1/0.5 e2/0.5 d2/0.5 c2/0.5 b1/0.5")},
                      {kStab, 0.12,
                       notes("r/2.5 a3+c4+e4/0.5 r/1 r/2.5 f3+a3+c4/0.5 r/1 "
                             "r/2.5 g3+b3+d4/0.5 r/1 r/2.5 e3+g#3+b3/0.5 r/1 "
                             "r/2.5 a3+c4+e4/0.5 r/1 r/2.5 f3+a3+c4/0.5 r/1 "
                             "r/2.5 d3+f3+a3/0.5 r/1 r/2.5 e3+g#3+b3/0.5 r/1")},
                      {kLead, 0.2,
                       notes("e5/1.5 a4/0.5 c5/0.5 e5/0.5 a5/1 g5/0.75 f5/0.25 e5/0.5 c5/0.5 f5/2 "
                             "g5/1.5 d5/0.5 b4/1 g5/1 b5/1.5 g#5/0.5 e5/2 "
                             "e5/1.5 a4/0.5 c5/0.5 e5/0.5 a5/1 c6/0.75 b5/0.25 a5/0.5 g5/0.5 f5/2 "
                             "f5/0.5 e5/0.5 d5/0.5 f5/0.5 a5/1 g#5/1 b5/1 g#5/1 e5/1.5 r/0.5")}}};
}

// Ominous: C Phrygian, a low drone and timpani like a slow heartbeat, a tritone bell.
Tune doskBoss() {
    const int bars = 8;
    return {
        .fileName = music::DoskBoss,
        .beatsPerMinute = 96.0,
        .bars = bars,
        .echoBeats = 1.0,
        .echoGain = 0.3,
        .parts = {
            {kDrone, 0.35, notes("c2/8 db2/8 c2/8 b1/8")},
            {kTimpani, 0.55, everyBar("c2/1.5 c2/0.5 r/1 g1/1", bars)},
            {kKick, 0.35, everyBar("c2/0.75 c2/0.25 r/3", bars)},
            {kDarkPad, 0.18, notes("c3+g3+eb4/8 db3+ab3+f4/8 c3+g3+eb4/4 c3+gb3+eb4/4 b2+f3+d4/8")},
            {kBell, 0.1, notes("r/4 c6/2 f#5/2 r/4 db6/2 g5/2 r/4 c6/2 f#5/2 r/4 b5/2 f5/2")},
            {kLead, 0.09, notes("r/16 c5/1.5 db5/0.5 eb5/2 db5/1.5 c5/0.5 b4/2 c5/3 f#4/1 g4/4")}}};
}

// Mournful: a slow lament in A minor over the bass falling from A to E.
Tune wembDefeat() {
    return {.fileName = music::WembDefeat,
            .beatsPerMinute = 58.0,
            .bars = 4,
            .echoBeats = 1.0,
            .echoGain = 0.35,
            .parts = {{kSoftPad, 0.25, notes("a2+c3+e3/4 g2+c3+e3/4 f2+a2+d3/4 e2+g#2+b2+d3/4")},
                      {kSineBass, 0.4, notes("a1/4 g1/4 f1/4 e1/4")},
                      {kFlute, 0.35,
                       notes("e5/1.5 d5/0.5 c5/1 b4/1 c5/1.5 b4/0.5 a4/2 a4/1 g#4/0.5 a4/0.5 "
                             "f4/1 d5/1 c5/1 b4/1 g#4/1.5 r/0.5")},
                      {kPluck, 0.1,
                       notes("a3/1 c4/1 e4/1 c4/1 g3/1 c4/1 e4/1 c4/1 f3/1 a3/1 d4/1 a3/1 "
                             "e3/1 g#3/1 b3/1 d4/1")}}};
}

// A fanfare: C major brass, timpani and a snare roll; the triplet call at the end of
// the last bar leads back into the first.
Tune tolvoVictory() {
    const int bars = 4;
    return {
        .fileName = music::TolvoVictory,
        .beatsPerMinute = 116.0,
        .bars = bars,
        .echoBeats = 0.0,
        .echoGain = 0.0,
        .parts = {
            {kBrass, 0.3,
             notes("c5/1 e5/1 g5/1.5 e5/0.5 f5/1 a5/1 c6/1.5 a5/0.5 g5/1 e5/0.5 c5/0.5 g5/1 "
                   "d5/1 b4/1 d5/0.5 f5/0.5 g5/1 g4/1/3 g4/1/3 g4/1/3")},
            {kBrass, 0.16, notes("c4+e4+g4/4 c4+f4+a4/4 c4+e4+g4/2 b3+d4+g4/2 b3+d4+f4+g4/3 r/1")},
            {kSineBass, 0.4, notes("c2/4 f2/4 g2/2 g1/2 g1/3 r/1")},
            {kTimpani, 0.5,
             notes("c2/1 g1/1 c2/1 g1/1 f1/2 c2/2 c2/1 g1/1 g1/2 g1/0.5 g1/0.5 g1/1 g1/0.5 "
                   "g1/0.5")},
            {kSnare, 0.25,
             everyBar("c4/1 c4/0.5 c4/0.5 c4/1 c4/0.25 c4/0.25 c4/0.25 c4/0.25", bars)},
            {kKick, 0.4, everyBar("c2/2 c2/2", bars)}}};
}

// A part that runs past the loop's end was mistyped: its notes would wrap onto the start
// out of step with the others. Returns the first such part's number, or 0.
std::size_t partPastTheEnd(const Tune& tune) {
    const double loopBeats = tune.bars * kBeatsPerBar;
    for (std::size_t part = 0; part < tune.parts.size(); ++part) {
        for (const auto& note : tune.parts[part].notes) {
            if (note.beat + note.beats > loopBeats + 1e-6) {
                return part + 1;
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_music <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& tune :
         {prelude(), pimIntro(), harlBattle(), doskBoss(), wembDefeat(), tolvoVictory()}) {
        if (const auto part = partPastTheEnd(tune); part != 0) {
            std::cerr << "make_music: part " << part << " of " << tune.fileName
                      << " runs past the loop's end\n";
            return 1;
        }
        if (!writeWave(folder / tune.fileName, render(tune))) {
            std::cerr << "make_music: cannot write " << (folder / tune.fileName).string() << "\n";
            return 1;
        }
    }
    return 0;
}
