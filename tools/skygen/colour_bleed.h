// Colour under transparent texels: what linear filtering mixes into a cloud's edge.
#pragma once

#include "tools/skygen/picture.h"

namespace aerolume::skygen {

// Gives every texel whose opacity is 0 the colour of the nearest texel (straight-line distance)
// whose opacity is above 0. A filtered sample across the cloud's outline then mixes only the
// cloud's own edge colour, never a light or dark rim. Leaves the picture alone when no texel
// has any opacity; opacity must be the colour's size.
void BleedEdgeColour(ColourPicture& colour, const GreyPicture& opacity);

}  // namespace aerolume::skygen
