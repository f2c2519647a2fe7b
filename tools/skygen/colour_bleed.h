// Colour under transparent texels: what linear filtering mixes into a cloud's edge.
#pragma once

#include "tools/skygen/picture.h"

namespace aerolume::skygen {

// Gives every texel whose opacity is below shows the colour of the nearest texel (straight-line
// distance) whose opacity is not. A filtered sample across the cloud's outline then mixes only
// the cloud's own edge colour, never a light or dark rim; nor do the faintest wisps, too thin to
// see, bring in colours of their own. Leaves the picture alone when no texel reaches shows;
// opacity must be the colour's size.
void BleedEdgeColour(ColourPicture& colour, const GreyPicture& opacity, float shows);

}  // namespace aerolume::skygen
