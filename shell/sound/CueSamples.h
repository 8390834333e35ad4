// Sound cues are RIFF WAVE images of 8- or 16-bit PCM at various rates; the cue player keeps
// one output open, so every cue is turned into that output's samples once, ahead of playing.
#pragma once

#include <QAudioFormat>
#include <QByteArray>

namespace tolvan {

// The samples of a RIFF WAVE image (PCM, 8-bit unsigned or 16-bit signed, mono or stereo) in
// the output format, which must be 16-bit signed: resampled by linear interpolation, mono
// spread to every channel, stereo folded to mono. Empty for bytes it cannot read.
QByteArray CueSamples(const QByteArray& wave, const QAudioFormat& output);

}  // namespace tolvan
