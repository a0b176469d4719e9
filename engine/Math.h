#pragma once
// The engine's maths core in one include: scalar helpers, vectors, quaternions, 4x4
// matrices, rays and bounds, rectangles (see Rect.h for the one convention) and colours.
#include "Bounds.h"
#include "Color.h"
#include "Mathf.h"
#include "Matrix4x4.h"
#include "Quaternion.h"
#include "Rect.h"
#include "Vector.h"
