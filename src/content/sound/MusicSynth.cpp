// The three background tunes: a tiny chiptune sequencer. Each song is a chord per bar, a
// written melody (scale degrees, one token per eighth note) and per-bar patterns for bass,
// arpeggio and drums. Voices: pulse-wave lead with an echo, thin pulse arpeggio, triangle
// bass, a soft saw pad, and noise/sine drums. Every note is written with wrap-around, so the
// tail of the last bar rings into the first and the loop has no seam.
#include <algorithm>
#include <cassert>
#include <cctype>
#include <string>
#include <string_view>

#include "content/sound/SoundBank.h"
#include "platform/audio/Synth.h"

namespace fh::content::sounds {
namespace {

using namespace synth;

// The sequencer counts in sixteenths, while melody and bass tokens are eighths, so each of those
// tokens moves the position by 2 steps and 8 of them fill a bar.
constexpr int kStepsPerBar = 16;  // sixteenth notes
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// One song as text. The number of digits in chords sets the loop length, and the melody has to
// match it. The arp, kick, snare and hat strings are indexed directly by step, so each needs 16
// characters without spaces; a shorter one would be read past its end. Spaces are skipped in
// chords and bass.
struct Song {
  float bpm;
  int keyRoot;  // MIDI note of degree 1 in the melody's octave
  bool minor;
  const char* chords;  // one scale degree per bar (spaces ignored)
  const char* melody;  // 8 tokens per bar: [+|-]*degree[#|b], "_" hold, "." rest ("|" ignored)
  const char* bass;    // 8 tokens, every bar: R root, 3 third, 5 fifth, O octave, "_", "."
  const char* arp;     // 16 steps, every bar: 0 1 2 chord tones, 3 root an octave up, "." none
  const char* kick;    // 16 steps: x accent, o soft, . none
  const char* snare;
  const char* hat;
};

// Adjacent literals join into one melody string. The bar sign that closes each piece before the
// next keeps the last token of one line from merging with the first token of the following line.
constexpr Song kSongs[3] = {
    // "Open Road": C major, bright and driving.
    {116, 72, false, "1564 1564 4536 4511",
     "3 _ 5 _ +1 _ 5 3 | 2 _ 5 _ 7 _ 5 _ | 1 _ 3 _ 6 _ 5 3 | 4 _ 3 _ 2 _ . . |"
     "3 _ 5 _ +1 _ +2 +3 | +2 _ 7 _ 5 _ 7 _ | +1 _ 6 _ 3 _ 6 5 | 4 _ _ _ 5 _ 6 _ |"
     "+1 _ 6 _ 4 _ 6 +1 | +2 _ 7 _ 5 _ 7 +2 | +3 _ 7 _ 5 _ 3 _ | +1 _ 6 _ 3 _ 1 _ |"
     "6 _ 4 _ 6 _ +1 _ | 7 _ 5 _ +2 _ 7 _ | +1 _ _ _ 5 _ 3 _ | 1 _ _ _ . . . .",
     "R . R 5 O . 5 R", "0123012301230123", "x.......x.x.....", "....x.......x...", "x.o.x.o.x.o.x.o."},
    // "Mountain Pass": A minor, slower, half-time drums.
    {92, 69, true, "1637 1637 4155",
     "5 _ _ 4 3 _ 1 _ | 3 _ _ _ 1 _ 3 _ | 5 _ _ 4 3 _ 5 _ | 4 _ 2 _ -7 _ . . |"
     "5 _ _ 4 3 _ 1 _ | 3 _ 6 _ +1 _ 6 _ | 7 _ 5 _ 3 _ 5 _ | 4 _ _ _ 2 _ _ _ |"
     "6 _ 4 _ 6 _ +1 _ | +1 _ 5 _ 3 _ 5 _ | 7 _ 5 _ 7 _ +2 _ | 7 _ _ _ 5 _ . .",
     "R _ _ _ 5 _ O _", "0.1.2.1.0.1.2.1.", "x.........x.....", "........x.......", "..o...o...o...o."},
    // "City Lights": F major, bouncy ii-V-I.
    {126, 65, false, "2516 2516 4536 2511",
     "6 _ 4 6 . 6 +1 _ | 7 _ 5 7 . 7 +2 _ | +1 _ 5 _ 3 5 +1 _ | 6 _ _ _ 3 _ 5 _ |"
     "6 _ 4 6 . 6 +2 _ | +2 _ 7 _ 5 _ 7 _ | +3 _ +1 _ 5 _ +1 _ | 6 _ _ _ . . . . |"
     "+1 _ 6 _ 4 _ 6 _ | +2 _ 7 _ 5 _ 2 _ | 3 _ 5 _ 7 _ +2 _ | +1 _ 6 _ 3 _ 1 _ |"
     "2 _ 4 _ 6 _ +1 _ | 7 _ +2 _ 7 _ 5 _ | +1 _ _ _ 5 _ 3 _ | 1 _ _ _ . . 5 _",
     "R . O R . R 5 O", "0213021302130213", "x.....x...x.....", "....x.......x...", "xoxoxoxoxoxoxoxo"},
};

struct Note {
  int step;    // start, in sixteenths from the loop start
  int length;  // in sixteenths
  int midi;
};

// Turns the song's text into lists of notes with absolute MIDI pitches and step positions; it
// makes no sound itself. It keeps a reference to the song, so the song must outlive it, which
// holds for entries of the static table.
class Score {
 public:
  explicit Score(const Song& song) : song_(song) {
    for (const char* c = song.chords; *c; ++c)
      if (std::isdigit(static_cast<unsigned char>(*c))) chords_.push_back(*c - '0');
  }
  int bars() const { return static_cast<int>(chords_.size()); }
  int totalSteps() const { return bars() * kStepsPerBar; }

  // Semitones above the key root of a scale degree (1-based, any octave).
  int DegreeSemitones(int degree) const {
    const int* scale = song_.minor ? kMinor : kMajor;
    const int d = degree - 1;
    // Division that rounds down, so degrees below 1 land in the octave beneath instead of indexing
    // the scale with a negative number. Degree 9 gives d = 8, octave 1, index 1: 14 semitones in
    // major. Degree 0 gives d = -1, octave -1, index 6: 11 - 12 = -1.
    const int octave = d >= 0 ? d / 7 : -((6 - d) / 7);
    return scale[d - octave * 7] + 12 * octave;
  }
  // Chord tone i (0 root, 1 third, 2 fifth, 3 root an octave up) of the bar's chord.
  int ChordTone(int bar, int i) const {
    const int root = chords_[static_cast<size_t>(bar % bars())];
    if (i == 3) return DegreeSemitones(root) + 12;
    // Stacking every second scale degree makes the chord major or minor by its place in the key.
    // Chord 5 in major uses degrees 5, 7 and 9, which are 7, 11 and 14 semitones.
    return DegreeSemitones(root + 2 * i);
  }

  std::vector<Note> Melody() const {
    std::vector<Note> notes;
    int step = 0;
    std::string token;
    // Ends the current token and advances the time by an eighth. A hold lengthens the previous
    // note, and a rest just leaves a gap. Empty tokens return before the time moves, so runs of
    // spaces and bar signs cost nothing. "3 _ 5" at the start gives degree 3 at step 0 with length
    // 4, then degree 5 at step 4.
    auto flush = [&] {
      if (token.empty()) return;
      if (token == "_") {
        if (!notes.empty()) notes.back().length += 2;
      } else if (token != ".") {
        notes.push_back({step, 2, song_.keyRoot + ParseDegree(token)});
      }
      step += 2;
      token.clear();
    };
    for (const char* c = song_.melody; *c; ++c) {
      if (*c == ' ' || *c == '|') flush();
      else token += *c;
    }
    // The string ends without a separator, so the last token is still waiting here.
    flush();
    // The loop length comes from the chords alone. A melody of another length would drift against
    // the other parts or wrap onto its own beginning.
    assert(step == totalSteps() && "a melody needs 8 tokens per bar");
    return notes;
  }

  std::vector<Note> Bass() const {
    std::vector<Note> notes;
    const std::string_view pattern = song_.bass;
    for (int bar = 0; bar < bars(); ++bar) {
      int eighth = 0;
      for (char c : pattern) {
        if (c == ' ') continue;
        // Counted from the eighths seen so far, not from the position in the string, because
        // spaces are skipped. Holds and rests also use up their eighth.
        const int step = bar * kStepsPerBar + eighth * 2;
        ++eighth;
        if (c == '_') {
          if (!notes.empty()) notes.back().length += 2;
          continue;
        }
        if (c == '.') continue;
        int tone = ChordTone(bar, 0);
        if (c == '3') tone = ChordTone(bar, 1);
        if (c == '5') tone = ChordTone(bar, 2);
        if (c == 'O') tone = ChordTone(bar, 3);
        // The bass root stays between MIDI 40 and 52 (E2..E3): low, yet audible on small speakers.
        int base = song_.keyRoot;
        while (base > 47) base -= 12;
        // The decision looks at the chord root alone, so third, fifth and octave move together
        // with it and the intervals of the figure survive. With key 69 the base is 45; chord 6 in
        // minor gives 45 + 8 = 53, above 52, so the whole bar drops an octave and its root is 41.
        const int drop = base + ChordTone(bar, 0) > 52 ? 12 : 0;
        notes.push_back({step, 2, base + tone - drop});
      }
    }
    return notes;
  }

  std::vector<Note> Arpeggio() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < bars(); ++bar)
      for (int s = 0; s < kStepsPerBar; ++s) {
        const char c = song_.arp[s];
        if (c >= '0' && c <= '3') notes.push_back({bar * kStepsPerBar + s, 1, song_.keyRoot - 12 + ChordTone(bar, c - '0')});
      }
    return notes;
  }

  std::vector<Note> Pad() const {
    std::vector<Note> notes;
    // Emits root, third and fifth in that order for each bar. The renderer's Pad picks detune and
    // pan by counting notes in threes, so a change of order or count here changes the stereo
    // image.
    for (int bar = 0; bar < bars(); ++bar)
      for (int i = 0; i < 3; ++i) notes.push_back({bar * kStepsPerBar, kStepsPerBar, song_.keyRoot - 12 + ChordTone(bar, i)});
    return notes;
  }

 private:
  // Reads the octave signs, one digit and an optional accidental into semitones above the key
  // root. "-7" in minor is 10 - 12 = -2. Any character after the digit other than # counts as a
  // flat.
  int ParseDegree(const std::string& token) const {
    int octave = 0;
    size_t i = 0;
    for (; i < token.size() && (token[i] == '+' || token[i] == '-'); ++i) octave += token[i] == '+' ? 1 : -1;
    assert(i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])) && "melody token without a degree");
    int semis = DegreeSemitones(token[i] - '0') + 12 * octave;
    if (i + 1 < token.size()) semis += token[i + 1] == '#' ? 1 : -1;
    return semis;
  }

  const Song& song_;
  std::vector<int> chords_;
};

// Stereo render target of one loop; every write wraps around.
struct Stereo {
  Wave left, right;
  explicit Stereo(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  void Add(int64_t i, float value, float pan) {  // pan 0 left .. 1 right, equal power
    // Cosine and sine of the same angle keep the summed power constant across the field: pan 0.5
    // gives about 0.707 on both sides, not 0.5.
    AddWrapped(left, i, value * std::cos(pan * 1.5707963f));
    AddWrapped(right, i, value * std::sin(pan * 1.5707963f));
  }
};

class Renderer {
 public:
  Renderer(const Song& song, const Score& score)
      : stepSeconds_(60.0 / song.bpm / 4.0),
        frames_(static_cast<size_t>(Frames(score.totalSteps() * stepSeconds_))),
        out_(frames_) {}

  size_t frames() const { return frames_; }
  Stereo& out() { return out_; }
  // Computed from the step number in double precision each time, so rounding to whole frames does
  // not add up over the bars.
  int64_t StepFrame(int step) const { return Frames(step * stepSeconds_); }
  float StepSeconds(int steps) const { return static_cast<float>(steps * stepSeconds_); }

  // The lead goes to its own mono buffer so the echo can be added afterwards.
  Wave Lead(const std::vector<Note>& notes) {
    Wave lead(frames_, 0.0f);
    for (const Note& n : notes) {
      // Releasing 20 ms early separates repeated notes of the same pitch. The loop below runs 0.1
      // s past the hold to leave room for the 0.08 s release.
      const float hold = StepSeconds(n.length) - 0.02f;
      const float hz = MidiToHz(static_cast<float>(n.midi));
      float phase = 0;
      OnePole soften;  // takes the fizz off the pulse wave's top harmonics
      soften.SetLowpass(5000);
      for (int64_t j = 0; j < Frames(hold + 0.1f); ++j) {
        const float t = static_cast<float>(j) / kRate;
        // Vibrato waits 0.18 s and then grows to 1.5 % over the next 0.2 s, so short notes stay
        // almost straight and long ones begin to sing. Since the frequency changes, the phase has
        // to be summed sample by sample.
        const float vib = 1.0f + 0.015f * std::min(1.0f, std::max(0.0f, t - 0.18f) / 0.2f) * Sine(5.5f * t);
        const float dt = hz * vib / kRate;
        phase += dt;
        const float env = Adsr(t, hold, 0.008f, 0.12f, 0.55f, 0.08f);
        AddWrapped(lead, StepFrame(n.step) + j, 0.2f * env * soften.Low(Pulse(phase, dt, 0.25f)));
      }
    }
    return lead;
  }

  // Writes both the dry lead and its repeats to the stereo mix, the dry part left of centre and
  // the echo to the right. With wet 0.35 and feedback 0.3 the first repeat has 0.35 of the lead's
  // level and the second 0.105.
  void Echo(const Wave& lead, int delaySteps, float feedback, float wet) {
    const auto n = static_cast<int64_t>(frames_);
    const int64_t d = StepFrame(delaySteps);
    Wave echo(frames_, 0.0f);
    // In the first pass the opening frames read echo values from the loop's end that are still
    // zero. Later passes read the real tail there, and what error remains shrinks by the feedback
    // factor at every hop.
    for (int pass = 0; pass < 3; ++pass)  // the feedback loop settles around the loop
      for (int64_t i = 0; i < n; ++i) {
        // The first d frames would give a negative index, and % keeps the sign in C++, hence the
        // added n. With n = 100 and d = 5, frame 0 reads frame 95.
        const auto src = static_cast<size_t>(((i - d) % n + n) % n);
        echo[static_cast<size_t>(i)] = lead[src] + feedback * echo[src];
      }
    for (int64_t i = 0; i < n; ++i) {
      out_.Add(i, lead[static_cast<size_t>(i)], 0.4f);
      out_.Add(i, wet * echo[static_cast<size_t>(i)], 0.8f);
    }
  }

  void Arpeggio(const std::vector<Note>& notes) {
    for (const Note& n : notes) {
      const float hz = MidiToHz(static_cast<float>(n.midi));
      float phase = 0;
      // A fixed pluck of 0.12 s at every tempo; the note's length is not used.
      for (int64_t j = 0; j < Frames(0.12); ++j) {
        const float t = static_cast<float>(j) / kRate;
        const float dt = hz / kRate;
        phase += dt;
        out_.Add(StepFrame(n.step) + j, 0.06f * Adsr(t, 0.05f, 0.002f, 0.05f, 0.3f, 0.05f) * Pulse(phase, dt, 0.125f), 0.7f);
      }
    }
  }

  void Bass(const std::vector<Note>& notes) {
    for (const Note& n : notes) {
      const float hold = StepSeconds(n.length) - 0.03f;
      const float hz = MidiToHz(static_cast<float>(n.midi));
      float phase = 0;
      for (int64_t j = 0; j < Frames(hold + 0.05f); ++j) {
        const float t = static_cast<float>(j) / kRate;
        const float dt = hz / kRate;
        phase += dt;
        const float s = 0.85f * Triangle(phase) + 0.15f * Pulse(phase, dt, 0.5f);
        out_.Add(StepFrame(n.step) + j, 0.3f * Adsr(t, hold, 0.004f, 0.1f, 0.7f, 0.05f) * s, 0.5f);
      }
    }
  }

  void Pad(const std::vector<Note>& notes) {
    int voice = 0;
    for (const Note& n : notes) {
      const float hold = StepSeconds(n.length);
      // The three chord tones get slightly different tunings, 0.998, 1 and 1.002, and pans 0.25,
      // 0.5 and 0.75, so the pad beats slowly and spreads out.
      const float hz = MidiToHz(static_cast<float>(n.midi)) * (1.0f + 0.002f * static_cast<float>(voice % 3 - 1));
      const float pan = 0.25f + 0.25f * static_cast<float>(voice % 3);
      ++voice;
      OnePole lp;
      lp.SetLowpass(1200);
      float phase = 0;
      // The 0.4 s release overlaps the 0.3 s attack of the next bar, which crossfades the chords.
      // The last bar's release wraps into the first.
      for (int64_t j = 0; j < Frames(hold + 0.4f); ++j) {
        const float t = static_cast<float>(j) / kRate;
        const float dt = hz / kRate;
        phase += dt;
        out_.Add(StepFrame(n.step) + j, 0.035f * Adsr(t, hold, 0.3f, 0.3f, 0.8f, 0.4f) * lp.Low(Saw(phase, dt)), pan);
      }
    }
  }

  void Drums(const Song& song, int bars, Rng& rng) {
    for (int bar = 0; bar < bars; ++bar)
      for (int s = 0; s < kStepsPerBar; ++s) {
        // Snare and hat draw noise from one shared generator in time order, so changing a single
        // hit also changes the noise of all later hits.
        const int64_t at = StepFrame(bar * kStepsPerBar + s);
        if (song.kick[s] != '.') Kick(at, song.kick[s] == 'x' ? 0.5f : 0.35f);
        if (song.snare[s] != '.') Snare(at, song.snare[s] == 'x' ? 0.22f : 0.12f, rng);
        if (song.hat[s] != '.') Hat(at, song.hat[s] == 'x' ? 0.07f : 0.04f, rng);
      }
  }

 private:
  void Kick(int64_t at, float gain) {
    float phase = 0;
    for (int64_t j = 0; j < Frames(0.25); ++j) {
      const float t = static_cast<float>(j) / kRate;
      // The pitch drops quickly from about 155 Hz towards 45 Hz, which gives the drum its punch;
      // the phase is summed because the frequency moves.
      phase += (45.0f + 110.0f * Decay(t, 0.03f)) / kRate;
      out_.Add(at + j, gain * Sine(phase) * Decay(t, 0.12f), 0.5f);
    }
  }
  void Snare(int64_t at, float gain, Rng& rng) {
    Biquad bp;
    bp.SetBandpass(1800, 0.7f);
    for (int64_t j = 0; j < Frames(0.3); ++j) {
      const float t = static_cast<float>(j) / kRate;
      const float s = 0.8f * bp.Process(rng.Bipolar()) * Decay(t, 0.09f) + 0.4f * Sine(190.0f * t) * Decay(t, 0.05f);
      out_.Add(at + j, gain * s, 0.55f);
    }
  }
  void Hat(int64_t at, float gain, Rng& rng) {
    OnePole hp;
    hp.SetLowpass(7000);
    for (int64_t j = 0; j < Frames(0.08); ++j) {
      const float t = static_cast<float>(j) / kRate;
      out_.Add(at + j, gain * hp.High(rng.Bipolar()) * Decay(t, 0.02f), 0.6f);
    }
  }

  // The order of these members matters: they are initialised as declared, and each of the last two
  // is computed from the one before.
  double stepSeconds_;
  size_t frames_;
  Stereo out_;
};

// Mixes all voices into one float loop, then filters, scales and interleaves it as 16-bit stereo.
// The noise seed depends on the track alone, so a track renders the same each time.
std::vector<int16_t> RenderMusic(int track) {
  const Song& song = kSongs[track];
  const Score score(song);
  Renderer r(song, score);
  Rng rng(1000 + static_cast<uint64_t>(track));
  r.Echo(r.Lead(score.Melody()), 3, 0.3f, 0.35f);
  r.Arpeggio(score.Arpeggio());
  r.Bass(score.Bass());
  r.Pad(score.Pad());
  r.Drums(song, score.bars(), rng);

  Stereo& out = r.out();
  for (Wave* channel : {&out.left, &out.right}) {
    HighpassLoop(*channel, 20);
    LowpassLoop(*channel, 10000);
  }
  // Measured after the filters, which alter the level, and over both channels, so one gain keeps
  // the stereo balance. The loudest sample becomes 0.7, or 22937 in 16 bits; a silent mix keeps
  // gain 1 and avoids dividing by zero.
  float peak = 0;
  for (size_t i = 0; i < r.frames(); ++i) peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
  const float k = peak > 0 ? 0.7f / peak : 1.0f;
  std::vector<int16_t> pcm(r.frames() * 2);
  for (size_t i = 0; i < r.frames(); ++i) {
    pcm[2 * i] = static_cast<int16_t>(std::lround(std::clamp(out.left[i] * k, -1.0f, 1.0f) * 32767.0f));
    pcm[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(out.right[i] * k, -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

}  // namespace

AudioClipPtr Music(std::string_view name, int track) {
  assert(track >= 0 && track < 3 && "there are three music tracks");
  const Song& song = kSongs[track];
  const Score score(song);
  // The length is declared before anything is rendered, so this must stay the same formula as in
  // Renderer. The first song has 256 steps of about 0.129 s, roughly 33.1 s.
  const int64_t frames = Frames(score.totalSteps() * (60.0 / song.bpm / 4.0));
  // The lambda captures just the track number. The local song reference and score are gone by the
  // time a deferred render runs, so it looks the song up again.
  return AudioClip::Deferred(std::string(name), kRate, 2, frames, [track] { return RenderMusic(track); });
}

}  // namespace fh::content::sounds
