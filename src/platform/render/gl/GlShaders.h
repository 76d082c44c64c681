#pragma once
// GLSL sources of the forward renderer. Each is compiled with "#version 330 core" and a few
// defines in front (see GlProgram::Create).
namespace fh::gl::shaders {

// Meshes, instanced: LIT (sun, ambient, pixel lights, emission) or unlit; ALPHA_TEST for cutout.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky: a full-screen triangle at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Position, uv, colour vertices built on the CPU: lines, sprites, labels, particles.
extern const char* const kBasicVertex;
extern const char* const kBasicFragment;
// Blob shadows under objects, instanced quads.
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
// Headlight beams: additive cones.
extern const char* const kBeamVertex;
extern const char* const kBeamFragment;

}  // namespace fh::gl::shaders
