#!/usr/bin/env python3
"""Makes the sample's models, map, atlases and sounds. The results are committed: playing needs none of this."""

import hero
import interface
import shapes
import sky
import sounds
import valley

shapes.write_palette("Art/palette.png")
for module in (hero, valley, sky, interface, sounds):
    module.make()
