#pragma once

// The particle sprites: raw 100 x 100 BGRA pixel files compiled into the
// resources, loaded once per process and kept, so that every emitter wraps
// the same bytes in an image without copying. The two emitters of the orb
// texture fill the particle settings of "Fireflies" renders and of the
// "Fireflies" and "Starfield" thumbnails.

#include "model/programming/particle_system.h"

#include <QByteArray>
#include <QSize>
#include <QString>

struct FirefliesParameters;
struct StarfieldParameters;

// The settings of a particle system (cycle, lifetime, count, seed, scale,
// texture, background, spawn offset and spread, speed, angle, gravity, drag,
// radial and swirl accelerations, sizes, the birth and death colours, blend
// mode, opacity curve, its share and the opacity bounds): the parameter
// record of "Particle" elements.
using ParticleSettings = ParticleSystem;

// ":/opencl/textures/particle_orb.dat": a white orb, opaque in the middle
// with a soft edge.
extern const QString ParticleOrbTexture;

// The file's bytes, shared with the cache (read once per process); empty when
// it cannot be opened, in which case a later call tries again.
QByteArray loadParticleTexture(const QString& resourcePath);
// How many files the cache has read (for checking that it reads each once).
int particleTextureReads();

// The orb texture attached to the settings as a 100 x 100 ARGB image over the
// cached bytes (an empty image when the file is missing or short).
void attachOrbTexture(ParticleSettings& settings);

// The "Starfield" thumbnail's emitter for a matrix of that size.
void setupOrbEmitter(QSize size, const StarfieldParameters& parameters, ParticleSettings& settings);
// The "Fireflies" emitter of an effect cycle of `cycleMs` for a matrix of that size.
void setupFireflyEmitter(QSize size, const FirefliesParameters& parameters, std::uint32_t cycleMs,
                         ParticleSettings& settings);
