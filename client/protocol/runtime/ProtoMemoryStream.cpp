#include "protocol/runtime/ProtoMemoryStream.h"

#include <cstring>

void ProtoMemoryStream::write(const uint8_t* data, size_t count) {
    if (count == 0) return;
    if (m_position + count > m_buffer.size()) m_buffer.resize(m_position + count);
    std::memcpy(m_buffer.data() + m_position, data, count);
    m_position += count;
}
