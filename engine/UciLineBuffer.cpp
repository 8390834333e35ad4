/*
 * Judges each byte before it is held: a control byte faults first, then a full line.
 */
#include "engine/UciLineBuffer.h"

namespace tolvan {

UciLineBuffer::Fault UciLineBuffer::Check(char byte) const {
    const auto code = static_cast<unsigned char>(byte);
    if ((code < 0x20 && byte != '\t' && byte != '\r') || code == 0x7f) return Fault::ControlByte;
    if (held_.size() >= kMaxLine) return Fault::LineTooLong;
    return Fault::None;
}

}  // namespace tolvan
