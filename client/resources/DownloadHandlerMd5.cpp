/*
 * Hashes each received piece before passing it to the buffer.
 */
#include "resources/DownloadHandlerMd5.h"

bool DownloadHandlerMd5::receiveData(const uint8_t* piece, size_t length) {
    md5_.add(piece, length);
    return engine::DownloadHandlerBuffer::receiveData(piece, length);
}
