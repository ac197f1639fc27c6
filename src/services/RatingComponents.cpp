#include "services/RatingComponents.h"

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "services/GoogleInAppReview.h"
#include "ui/home/UI_Control_ScrollFlow.h"
#include "ui/home/UI_Control_ScrollFlow_Item.h"
#include "ui/home/DemoCarousel.h"
#include "util/Screenshot.h"

namespace ws {

void registerRatingAndToolsComponents(ComponentRegistry& r) {
  r.add<GoogleInAppReview>("GoogleInAppReview")
      .field("_get", &GoogleInAppReview::_get)
      .field("_close", &GoogleInAppReview::_close)
      .field("app", &GoogleInAppReview::app);
  r.add<UI_Control_ScrollFlow>("UI_Control_ScrollFlow")
      .field("Rect", &UI_Control_ScrollFlow::Rect)
      .field("Width", &UI_Control_ScrollFlow::Width)
      .field("MaxScale", &UI_Control_ScrollFlow::MaxScale)
      .field("StartValue", &UI_Control_ScrollFlow::StartValue)
      .field("AddValue", &UI_Control_ScrollFlow::AddValue)
      .field("VMin", &UI_Control_ScrollFlow::VMin)
      .field("VMax", &UI_Control_ScrollFlow::VMax)
      .field("PositionCurve", &UI_Control_ScrollFlow::PositionCurve)
      .field("ScaleCurve", &UI_Control_ScrollFlow::ScaleCurve)
      .field("ApaCurve", &UI_Control_ScrollFlow::ApaCurve)
      .field("_anim_speed", &UI_Control_ScrollFlow::_anim_speed);
  r.add<UI_Control_ScrollFlow_Item>("UI_Control_ScrollFlow_Item");
  r.add<DemoCarousel>("DemoCarousel");
  r.add<Screenshot>("Screenshot")
      .field("width", &Screenshot::width)
      .field("height", &Screenshot::height)
      .field("cam", &Screenshot::cam)
      .field("capture", &Screenshot::capture)
      .field("name", &Screenshot::name)
      .field("ret", &Screenshot::ret);
}

}  // namespace ws
