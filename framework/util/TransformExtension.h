// Helpers on the 2D transform of scene objects: child search, identity, one-component setters,
// breadth-first traversal, turning towards points (rotation is degrees about z) and rotating a
// position about an axis. Directions are read in the x-y plane; their z is ignored. Main thread
// only.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace Qorvin {

class TransformExtension {
 public:
  // A direct lookup of chiildName below transPrt (a "/" path is allowed), then each child's
  // subtree in child order, depth first; nullptr when no descendant has that name.
  static Engine::GameObject* FindTheChildNode(const Engine::GameObject& transPrt,
                                              std::string_view chiildName);
  static void Visible(Engine::GameObject& trans, bool isShow);
  // Local scale one, rotation zero, position zero.
  static void TransformIdentity(Engine::GameObject& trans);

  static void SetLocalPosX(Engine::GameObject& trans, float x);
  static void SetLocalPosY(Engine::GameObject& trans, float y);
  static void SetLocalPosZ(Engine::GameObject& trans, float z);
  // The 2D transform turns about z only, so z is its one Euler angle.
  static void SetLocalEulerZ(Engine::GameObject& trans, float z);

  // One component of a UI rectangle's anchored position, keeping the other.
  static void SetLocalAnchorPosX(Engine::RectTransform& trans, float x);
  static void SetLocalAnchorPosY(Engine::RectTransform& trans, float y);

  // prtGo and every descendant, breadth first: parents before children, siblings in order.
  static void TraverseTransform(Engine::GameObject& prtGo,
                                const std::function<void(Engine::GameObject&)>& callback);

  // World rotation that points faceDir (a direction of the unrotated object) at pos.
  static void FaceToTargetWorldSpace(Engine::GameObject& trans, Engine::Vector3 faceDir,
                                     Engine::Vector3 pos);
  // The world rotation turned further by the signed angle from transAixs to the direction
  // towards targetPos (or along dir); the Get forms return it without applying it.
  static float GetFaceToTargetSelfSpace(const Engine::GameObject& trans, Engine::Vector3 transAixs,
                                        Engine::Vector3 targetPos);
  static void FaceToTargetSelfSpace(Engine::GameObject& trans, Engine::Vector3 transAixs,
                                    Engine::Vector3 targetPos);
  static float GetFaceToDirectionSelfSpace(const Engine::GameObject& trans,
                                           Engine::Vector3 transAxis, Engine::Vector3 dir);
  static void FaceToDirectionSelfSpace(Engine::GameObject& trans, Engine::Vector3 transAxis,
                                       Engine::Vector3 dir);

  // Moves the world position angle degrees about axis through center (any 3D axis) and returns
  // the world rotation turned by the same angle about z (its share for an axis off z); the
  // object's rotation itself is left as it is.
  static float MyRotateAround(Engine::GameObject& trans, Engine::Vector3 center,
                              Engine::Vector3 axis, float angle);
};

}  // namespace Qorvin
