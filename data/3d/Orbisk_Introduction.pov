// Orbisk: introduction of the scenes of one package body.
// Orbisk copies this file, fixes the include lines below and appends the
// axes, the camera, the grid and the body. Units are mm; the board surface
// is the plane y = 0.
#version 3.7;
global_settings { charset utf8 assumed_gamma 1.0 }

// Board values the body macros use.
#declare pcb_height = 1.6;
#declare pcb_cuheight = 0.035;
#declare pcb_upsidedown = off;

#include "tools.inc"
#include "user.inc"
#include "kv3d_modele.inc"

background { color rgb <0.85, 0.88, 0.92> }
light_source { <40, 80, -60> color rgb <1, 1, 1> }
light_source { <-50, 60, 40> color rgb <0.5, 0.5, 0.5> shadowless }
light_source { <0, -80, 0> color rgb <0.4, 0.4, 0.4> shadowless }

// Soft sky lighting, switched on by the option "HDRI".
#declare HDRIenvironment = off;
#if (HDRIenvironment)
  #include "hdri.inc"
  HDRI()
#end
