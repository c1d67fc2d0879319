/*
 * Keeps the pitch in rotationY, adds scaled mouse travel to it and writes it over the object's
 * own. Recoil from dorecoil goes into the same angle, so it shows at the next desktop update,
 * within the same limits.
 */
#include "player/camerarotate.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/services/platform_services.h"

namespace brack {

void camerarotate::reflect(TypeBuilder<camerarotate>& t) {
  t.field("sensitivityY", &camerarotate::sensitivityY)
      .field("minimumY", &camerarotate::minimumY)
      .field("maximumY", &camerarotate::maximumY)
      .field("aimSens", &camerarotate::aimSens)
      .field("normalSens", &camerarotate::normalSens)
      .field("speed", &camerarotate::speed)
      .field("smooth", &camerarotate::smooth)
      .field("rotationY", &camerarotate::rotationY)
      .message<&camerarotate::dorecoil>("dorecoil");
}
BRACK_REGISTER(camerarotate)

void camerarotate::update() {
  if (world().platform().is_phone()) return;
  const Input& input = world().input();
  sensitivityY = input.button("Aim") ? aimSens : normalSens;
  rotationY += input.axis("Mouse Y") * sensitivityY * smooth * delta_time() * speed;
  // Clamping the stored angle leaves no excess to unwind: at 70, a push of 5 stays 70 and a pull
  // of 1 gives 69 at once.
  rotationY = std::clamp(rotationY, minimumY, maximumY);
  const Vec3 current = transform().local_euler_angles();
  transform().set_local_euler_angles({-rotationY, current.y, 0.0f});
}

}  // namespace brack
