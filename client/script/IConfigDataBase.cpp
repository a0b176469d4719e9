/*
 * Reads a float for decoders, throwing with the field's name on NaN or infinity before it is
 * stored.
 */
#include "script/IConfigDataBase.h"

#include <stdexcept>

#include "engine/SafeMath.h"
#include "net/ByteArray.h"

float IConfigDataBase::readFiniteFloat(ByteArray& by, const char* field) {
    const float v = by.readFloat32();
    if (!engine::safe::finite(v)) throw std::out_of_range(std::string(field) + " is not a finite number");
    return v;
}
