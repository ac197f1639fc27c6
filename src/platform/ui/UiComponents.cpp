/*
 * Ties the interface components to the names that content uses for them. The enum tables pair each
 * accepted word with its enumerator. registerUiComponents() then adds each component type to the
 * registry under a string and lists the members content can set, each as a key and a pointer to
 * member. Members shared by several types go through three small templates, so the same keys serve
 * each of those types. The strings are the content format: a member can be renamed freely here,
 * but changing a string breaks content that uses the old one.
 */
#include "platform/ui/UiComponents.h"

#include "platform/render/TextureCodec.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/NamedEnumCodec.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SnappingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace ws {

// Each row names its enumerator, so the order of rows carries no meaning, but the numeric values
// do: horizontalFraction() and verticalFraction() derive the position from them. MiddleRight is 5,
// so 5 % 3 = 2 gives 1.0 across (right) and 5 / 3 = 1 gives 0.5 down (middle).
WS_NAMED_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                           {"UpperCenter", TextAnchor::UpperCenter},
                           {"UpperRight", TextAnchor::UpperRight},
                           {"MiddleLeft", TextAnchor::MiddleLeft},
                           {"MiddleCenter", TextAnchor::MiddleCenter},
                           {"MiddleRight", TextAnchor::MiddleRight},
                           {"LowerLeft", TextAnchor::LowerLeft},
                           {"LowerCenter", TextAnchor::LowerCenter},
                           {"LowerRight", TextAnchor::LowerRight}});
WS_NAMED_ENUM(Image::Type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
WS_NAMED_ENUM(Image::FillMethod, {{"Horizontal", Image::FillMethod::Horizontal},
                                  {"Vertical", Image::FillMethod::Vertical},
                                  {"Radial360", Image::FillMethod::Radial360}});
// Both enumerators of the style are listed; one added to Text::Style needs a row here before
// content can name it.
WS_NAMED_ENUM(Text::Style, {{"Normal", Text::Style::Normal}, {"Bold", Text::Style::Bold}});
WS_NAMED_ENUM(Text::Overflow, {{"Wrap", Text::Overflow::Wrap}, {"Overflow", Text::Overflow::Overflow}});
// Slider splits a direction into an axis and a reversed flag. BottomToTop is axis 1 and not
// reversed, TopToBottom is axis 1 and reversed, and LeftToRight is axis 0 and not reversed.
WS_NAMED_ENUM(Slider::Direction, {{"LeftToRight", Slider::Direction::LeftToRight},
                                  {"RightToLeft", Slider::Direction::RightToLeft},
                                  {"BottomToTop", Slider::Direction::BottomToTop},
                                  {"TopToBottom", Slider::Direction::TopToBottom}});
WS_NAMED_ENUM(ScrollRect::MovementType, {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                         {"Elastic", ScrollRect::MovementType::Elastic},
                                         {"Clamped", ScrollRect::MovementType::Clamped}});
WS_NAMED_ENUM(GridLayoutGroup::Axis, {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                      {"Vertical", GridLayoutGroup::Axis::Vertical}});
WS_NAMED_ENUM(GridLayoutGroup::Constraint, {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                            {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                            {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
WS_NAMED_ENUM(ContentSizeFitter::Fit, {{"Unconstrained", ContentSizeFitter::Fit::Unconstrained},
                                       {"PreferredSize", ContentSizeFitter::Fit::PreferredSize}});

namespace {

// For the types that draw. T is the concrete component, and &T::color finds the member by ordinary
// lookup, inherited ones included, so one body serves Image, RawImage and Text. The builder comes
// by reference, and the caller goes on adding its own fields to the same one.
template <class T>
void graphicFields(ComponentTypeBuilder<T>& b) {
  b.field("color", &T::color).field("raycastTarget", &T::raycastTarget);
}

// The same scheme for Button, Toggle and Slider. Only public members can be listed here: the
// friendship that Toggle and Slider grant goes to registerUiComponents() and does not extend to a
// helper it calls.
template <class T>
void selectableFields(ComponentTypeBuilder<T>& b) {
  b.field("interactable", &T::interactable)
      .field("targetGraphic", &T::targetGraphic)
      .field("normalColor", &T::normalColor)
      .field("highlightedColor", &T::highlightedColor)
      .field("pressedColor", &T::pressedColor)
      .field("disabledColor", &T::disabledColor);
}

// Takes the builder by value, unlike the two helpers above, so the result of registry.add() can be
// passed straight in without a named variable. Nothing is returned, so a type using this helper
// gets no further fields in the same statement.
template <class T>
void rowFields(ComponentTypeBuilder<T> b) {
  b.field("padding", &T::padding)
      .field("childAlignment", &T::childAlignment)
      .field("spacing", &T::spacing)
      .field("childControlWidth", &T::childControlWidth)
      .field("childControlHeight", &T::childControlHeight)
      .field("childForceExpandWidth", &T::childForceExpandWidth)
      .field("childForceExpandHeight", &T::childForceExpandHeight);
}

}  // namespace

// Toggle and Slider name this function as a friend, which lets it point at their private members.
// Its name and signature therefore have to stay in step with those declarations.
void registerUiComponents(ComponentRegistry& registry) {
  registry.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::anchoredPosition_)
      .field("placedAt", &RectTransform::placedAt_);

  registry.add<Canvas>("Canvas")
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("expandToFit", &Canvas::expandToFit)
      .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);

  registry.add<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  // Kept in a variable because graphicFields() is a free function and cannot be part of a field()
  // chain.
  auto image = registry.add<Image>("Image");
  graphicFields(image);
  image.field("sprite", &Image::sprite)
      .field("imageType", &Image::type)  // "type" names the component in content
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect);

  auto raw = registry.add<RawImage>("RawImage");
  graphicFields(raw);
  raw.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);

  auto text = registry.add<Text>("Text");
  graphicFields(text);
  text.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("fontStyle", &Text::fontStyle)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText)
      .field("lineSpacing", &Text::lineSpacing)
      .field("horizontalOverflow", &Text::horizontalOverflow);

  auto button = registry.add<Button>("Button");
  selectableFields(button);
  // The key maps to the list of UiBinding, the calls named in content, and not to an event object
  // that code subscribes to. Toggle and Slider do the same with "onValueChanged".
  button.field("onClick", &Button::onClickBindings);

  auto toggle = registry.add<Toggle>("Toggle");
  selectableFields(toggle);
  // isOn_ and group_ are bound directly, not through setIsOn() and setGroup(). Reading them
  // therefore raises no onValueChanged and does not switch off other toggles of the group.
  toggle.field("isOn", &Toggle::isOn_)
      .field("group", &Toggle::group_)
      .field("graphic", &Toggle::graphic)
      .field("onValueChanged", &Toggle::onValueChangedBindings);

  registry.add<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

  auto slider = registry.add<Slider>("Slider");
  selectableFields(slider);
  // "value" fills value_ itself and bypasses set(), so a loaded value notifies no listener. The
  // limits are separate fields, and nothing here checks the value against them.
  slider.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value_)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChangedBindings);

  registry.add<Mask>("Mask").field("showMaskGraphic", &Mask::showMaskGraphic);
  // Has no fields to set, but needs its entry so that content can name the type.
  registry.add<RectMask2D>("RectMask2D");

  // onValueChanged is left out, so a scroll view has no content key for it, unlike the toggle and
  // the slider; listeners are attached in code.
  registry.add<ScrollRect>("ScrollRect")
      .field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("movementType", &ScrollRect::movementType)
      .field("elasticity", &ScrollRect::elasticity)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("velocity", &ScrollRect::velocity)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity);

  rowFields(registry.add<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
  rowFields(registry.add<VerticalLayoutGroup>("VerticalLayoutGroup"));
  registry.add<GridLayoutGroup>("GridLayoutGroup")
      .field("padding", &GridLayoutGroup::padding)
      .field("childAlignment", &GridLayoutGroup::childAlignment)
      .field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("startAxis", &GridLayoutGroup::startAxis)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount);

  registry.add<ContentSizeFitter>("ContentSizeFitter")
      .field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .field("verticalFit", &ContentSizeFitter::verticalFit);

  // Only geometry and motion come from content. The entry count and the provider are passed to
  // init(), and onSnapFinished is subscribed to in code. Entry i starts at paddingStart + i *
  // (entry size + itemSpacing): with paddingStart 20, itemSize 100 and itemSpacing 10, entry 2
  // starts at 240.
  registry.add<SnappingList>("SnappingList")
      .field("content", &SnappingList::content)
      .field("vertical", &SnappingList::vertical)
      .field("itemSize", &SnappingList::itemSize)
      .field("itemSpacing", &SnappingList::itemSpacing)
      .field("paddingStart", &SnappingList::paddingStart)
      .field("paddingEnd", &SnappingList::paddingEnd)
      .field("snapCenter", &SnappingList::snapCenter)
      .field("snapSpeed", &SnappingList::snapSpeed)
      .field("snapStartSpeed", &SnappingList::snapStartSpeed)
      .field("inertia", &SnappingList::inertia)
      .field("decelerationRate", &SnappingList::decelerationRate);
}

}  // namespace ws
