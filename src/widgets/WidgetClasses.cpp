/*
 * Ties the class names found in layouts to the C++ types built for them, on the loader that the
 * caller passes in.
 */
#include "widgets/WidgetClasses.h"

#include "ui/LayoutLoader.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/EditTextField.h"
#include "widgets/LoadingIndicator.h"
#include "widgets/PopUpWindow.h"
#include "widgets/SideBar.h"
#include "widgets/SideBarWrapper.h"
#include "widgets/TextContainer.h"
#include "widgets/TwoLineButton.h"
#include "widgets/carousels/CarouselButton.h"
#include "widgets/carousels/CarouselItem.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/CoverFlowWidget.h"
#include "widgets/carousels/HorizontalCarousel.h"
#include "widgets/carousels/TwoLineCarouselButton.h"
#include "widgets/carousels/VerticalCarousel.h"
#include "widgets/containers/ButtonsSet.h"
#include "widgets/containers/ColumnContainer.h"
#include "widgets/containers/ItemContainer.h"
#include "widgets/containers/LeveledContainer.h"

namespace ostrel {

// A new widget class that layouts should name needs its header above and a line here. The string
// is the lookup key and the template argument the type, so renaming a type leaves the key, and the
// layouts that use it, unchanged.
void registerWidgets(LayoutLoader& loader) {
  loader.registerClass<TextContainer>("TextContainer");
  loader.registerClass<Button>("Button");
  loader.registerClass<TwoLineButton>("TwoLineButton");
  // SidebarCheckboxFactory passes this same string to the loader, so the two must change together.
  loader.registerClass<CheckBox>("CheckBox");
  loader.registerClass<LoadingIndicator>("LoadingIndicator");
  loader.registerClass<ButtonsSet>("ButtonsSet");
  loader.registerClass<ColumnContainer>("ColumnContainer");
  loader.registerClass<ItemContainer>("ItemContainer");
  loader.registerClass<LeveledContainer>("LeveledContainer");
  loader.registerClass<CarouselItem>("CarouselItem");
  // The concrete carousels are listed but not CarouselBase: its moveToItem is pure virtual, so it
  // cannot be instantiated.
  loader.registerClass<HorizontalCarousel>("HorizontalCarousel");
  loader.registerClass<VerticalCarousel>("VerticalCarousel");
  loader.registerClass<CarouselButton>("CarouselButton");
  loader.registerClass<TwoLineCarouselButton>("TwoLineCarouselButton");
  loader.registerClass<CarouselSearchButton>("CarouselSearchButton");
  loader.registerClass<CoverFlowWidget>("CoverFlowWidget");
  loader.registerClass<EditTextField>("EditTextField");
  loader.registerClass<PopUpWindow>("PopUpWindow");
  loader.registerClass<SideBar>("SideBar");
  loader.registerClass<SideBarWrapper>("SideBarWrapper");
}

}  // namespace ostrel
