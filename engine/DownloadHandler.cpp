/*
 * Appends body pieces to data_ in the order they arrive.
 */
#include "DownloadHandler.h"

namespace engine {

bool DownloadHandler::receiveData(const uint8_t* piece, size_t length) {
    data_.insert(data_.end(), piece, piece + length);
    return true;
}

}  // namespace engine
