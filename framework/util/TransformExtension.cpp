/*
 * Finds, walks, places and turns scene objects. The facing methods share SignedAngle, which looks
 * at the x-y plane only: GetFaceToTargetSelfSpace adds the turn to the current world rotation, the
 * direction forms reach it by making a point from the direction, and the FaceTo forms apply the
 * result. FaceToTargetWorldSpace instead uses the turn itself as the rotation.
 */
#include "framework/util/TransformExtension.h"

#include <cmath>
#include <deque>

#include "framework/util/SceneObjectExtension.h"

namespace Qorvin {

namespace {

using Engine::Vector3;

float PlaneAngle(Vector3 v) { return std::atan2(v.y, v.x) * Engine::Mathf::Rad2Deg; }

// Signed angle in degrees that turns from onto to in the x-y plane, in (-180, 180].
float SignedAngle(Vector3 from, Vector3 to) {
  // Both angles lie within -180..180, so their difference can be a full turn off: from 170 to -170
  // gives -340, which the loop below brings to 20.
  float angle = PlaneAngle(to) - PlaneAngle(from);
  while (angle > 180.0f) angle -= 360.0f;
  while (angle <= -180.0f) angle += 360.0f;
  return angle;
}

Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

Engine::GameObject* TransformExtension::FindTheChildNode(const Engine::GameObject& transPrt,
                                                         std::string_view chiildName) {
  // FindChild is asked at each node before descending. The descent is depth first, so a deep match
  // under an early child wins over a shallower one under a later child.
  if (Engine::GameObject* direct = transPrt.FindChild(chiildName)) return direct;
  for (const Engine::GameObject* child : transPrt.Children()) {
    if (Engine::GameObject* found = FindTheChildNode(*child, chiildName)) return found;
  }
  return nullptr;
}

void TransformExtension::Visible(Engine::GameObject& trans, bool isShow) {
  SceneObjectExtension::Visible(trans, isShow);
}

void TransformExtension::TransformIdentity(Engine::GameObject& trans) {
  trans.SetLocalScale(Vector3::One());
  trans.SetLocalRotation(0.0f);
  trans.SetLocalPosition(Vector3::Zero());
}

void TransformExtension::SetLocalPosX(Engine::GameObject& trans, float x) {
  // The whole vector is read and written back so that the other two coordinates keep their values.
  Vector3 p = trans.LocalPosition();
  p.x = x;
  trans.SetLocalPosition(p);
}

void TransformExtension::SetLocalPosY(Engine::GameObject& trans, float y) {
  Vector3 p = trans.LocalPosition();
  p.y = y;
  trans.SetLocalPosition(p);
}

void TransformExtension::SetLocalPosZ(Engine::GameObject& trans, float z) {
  Vector3 p = trans.LocalPosition();
  p.z = z;
  trans.SetLocalPosition(p);
}

void TransformExtension::SetLocalEulerZ(Engine::GameObject& trans, float z) {
  trans.SetLocalRotation(z);
}

void TransformExtension::SetLocalAnchorPosX(Engine::RectTransform& trans, float x) {
  trans.SetAnchoredPositionX(x);
}

void TransformExtension::SetLocalAnchorPosY(Engine::RectTransform& trans, float y) {
  trans.SetAnchoredPositionY(y);
}

void TransformExtension::TraverseTransform(
    Engine::GameObject& prtGo, const std::function<void(Engine::GameObject&)>& callback) {
  if (!callback) return;
  // Handles, not pointers: the callback may destroy or reparent what is still queued.
  std::deque<Engine::Handle<Engine::GameObject>> queue{prtGo.Self()};
  while (!queue.empty()) {
    // Taking from the front while children join at the back visits level by level: a root with
    // children A and B, and C under A, gives root, A, B, C.
    const Engine::Handle<Engine::GameObject> handle = queue.front();
    queue.pop_front();
    if (Engine::GameObject* current = handle.Get()) callback(*current);
    // The handle is resolved again because the callback may have ended the object. Children are
    // read only now, so the walk follows the hierarchy as the callback left it.
    if (Engine::GameObject* current = handle.Get()) {
      for (Engine::GameObject* child : current->Children()) queue.push_back(child->Self());
    }
  }
}

void TransformExtension::FaceToTargetWorldSpace(Engine::GameObject& trans, Vector3 faceDir,
                                                Vector3 pos) {
  // The current rotation plays no part, so faceDir has to be the facing direction at rotation 0.
  trans.SetWorldRotation(SignedAngle(faceDir, pos - trans.WorldPosition()));
}

float TransformExtension::GetFaceToTargetSelfSpace(const Engine::GameObject& trans,
                                                   Vector3 transAixs, Vector3 targetPos) {
  // transAixs is the axis as it points in the world now. At rotation 30, with the axis at 30 and
  // the target at 90, the result is 30 + 60 = 90. The sum is not wrapped to one turn.
  return trans.WorldRotation() + SignedAngle(transAixs, targetPos - trans.WorldPosition());
}

void TransformExtension::FaceToTargetSelfSpace(Engine::GameObject& trans, Vector3 transAixs,
                                               Vector3 targetPos) {
  trans.SetWorldRotation(GetFaceToTargetSelfSpace(trans, transAixs, targetPos));
}

float TransformExtension::GetFaceToDirectionSelfSpace(const Engine::GameObject& trans,
                                                      Vector3 transAxis, Vector3 dir) {
  return GetFaceToTargetSelfSpace(trans, transAxis, trans.WorldPosition() + dir);
}

void TransformExtension::FaceToDirectionSelfSpace(Engine::GameObject& trans, Vector3 transAxis,
                                                  Vector3 dir) {
  trans.SetWorldRotation(GetFaceToDirectionSelfSpace(trans, transAxis, dir));
}

float TransformExtension::MyRotateAround(Engine::GameObject& trans, Vector3 center, Vector3 axis,
                                         float angle) {
  // The rotation formula below holds only for an axis of length 1.
  const Vector3 k = axis.Normalized();
  const float radians = angle * Engine::Mathf::Deg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Vector3 v = trans.WorldPosition() - center;
  // Rodrigues' rotation of the offset about the unit axis.
  const Vector3 rotated = v * c + Cross(k, v) * s + k * (Vector3::Dot(k, v) * (1.0f - c));
  trans.SetWorldPosition(center + rotated);
  // The position is already changed here, but the new rotation is only returned, for the caller to
  // apply. k.z is the share of the turn about z: axis (0, 0, -1) with angle 90 gives 90 less than
  // the current rotation.
  return trans.WorldRotation() + angle * k.z;
}

}  // namespace Qorvin
