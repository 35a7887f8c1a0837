/*
 * Draws the particles of the system on the same object as quads that face the camera.
 * `CollectDraws` refills a single mesh with positions in world space, which is why it is drawn
 * with the identity matrix. `DrawBounds` and the mesh take centres and sizes from the same
 * `Looks`, so the two agree.
 */
#include "platform/particles/particle_renderer.h"

#include <cmath>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/particles/particle_system.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// In order around the quad, and used twice: as steps along its two sides and as texture
// coordinates.
constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

/// How the particles of one system look now, in world space.
class Looks {
 public:
  // The matrix and the scale are read once for a whole pass over the particles. The system is held
  // by reference, so it has to outlive this object.
  explicit Looks(const ParticleSystem& system)
      : system_(system), toWorld_(system.simulationToWorld()), scale_(system.sizeScale().xy()) {}

  Vector3 Center(const Particle& particle) const { return toWorld_.MultiplyPoint3x4(particle.position); }

  Vector2 Size(const Particle& particle) const {
    const Vector2 start = system_.startSize3D ? particle.startSize3D.xy() : Vector2::One() * particle.startSize();
    return Vector2::Scale(start, scale_) * Factor(system_.sizeOverLifetime, particle);
  }

  Color32 Tint(const Particle& particle) const {
    const Color color = particle.startColor;
    return Color32::From(color.WithAlpha(color.a * Factor(system_.alphaOverLifetime, particle)));
  }

 private:
  static float Factor(const Curve& curve, const Particle& particle) {
    // A curve without keys leaves the size or alpha as it is.
    if (curve.keys().empty()) return 1;
    // The ends are swapped so that the result grows with age: with a lifetime of 4 and 1
    // remaining, it is 0.75.
    return curve.Evaluate(InverseLerp(particle.startLifetime, 0, particle.remainingLifetime));
  }

  const ParticleSystem& system_;
  Matrix4x4 toWorld_;
  Vector2 scale_;
};

void AddBillboard(MeshData& mesh, const Looks& looks, const Particle& particle, Vector3 right, Vector3 up) {
  const float sine = std::sin(particle.rotation * kDegToRad), cosine = std::cos(particle.rotation * kDegToRad);
  const Vector2 size = looks.Size(particle);
  // Turns both axes clockwise as the camera sees them: at 90 degrees, `across` points down and
  // `along` points right.
  const Vector3 across = (right * cosine - up * sine) * size.x, along = (up * cosine + right * sine) * size.y;
  // Half of each side back from the centre, so the corners from {0, 0} to {1, 1} lie evenly around
  // it.
  const Vector3 origin = looks.Center(particle) - (across + along) / 2;

  // The indices start at the current vertex count, so this has to come before the positions are
  // added.
  mesh.AddQuad(static_cast<uint32_t>(mesh.positions.size()));
  mesh.colors.insert(mesh.colors.end(), std::size(kCorners), looks.Tint(particle));
  for (const Vector2 corner : kCorners) {
    mesh.positions.push_back(origin + across * corner.x + along * corner.y);
    mesh.uv.push_back(corner);
  }
}

}  // namespace

Bounds ParticleRenderer::DrawBounds() {
  // Also reads the transform, without which its next change would go unannounced.
  const Vector3 position = transform().position();
  const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  // Without a particle there is no first centre to start the bounds from, so they are just the
  // position.
  if (!system || system->particleCount() == 0) return {position};

  const Looks looks(*system);
  Vector3 min = looks.Center(system->GetParticles().front()), max = min;
  for (const Particle& particle : system->GetParticles()) {
    // Half the diagonal covers the quad at any rotation and from any camera, neither of which is
    // looked at here: a size of 3 by 4 reaches 2.5.
    const Vector3 center = looks.Center(particle), reach = Vector3::One() * (looks.Size(particle).magnitude() / 2);
    min = Vector3::Min(min, center - reach);
    max = Vector3::Max(max, center + reach);
  }
  return Bounds::FromMinMax(min, max);
}

void ParticleRenderer::CollectDraws(const Camera& camera, std::vector<DrawItem>& items) {
  const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  if (!mesh_) mesh_ = New<Mesh>();

  const Matrix4x4 view = camera.worldToCameraMatrix();
  // The first two rows of the view matrix are the camera's right and up directions in world space.
  const Vector3 right = view.GetRow(0).xyz().normalized(), up = view.GetRow(1).xyz().normalized();
  const Looks looks(*system);
  MeshData& mesh = mesh_->Edit();
  mesh.Clear();
  for (const Particle& particle : system->GetParticles()) AddBillboard(mesh, looks, particle, right, up);
  AddDraws(*mesh_, Matrix4x4::Identity(), items);
}

void ParticleRenderer::OnDestroy() { DestroyImmediate(mesh_); }

}  // namespace kelt
