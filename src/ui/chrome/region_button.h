#pragma once

#include "core/domain/region/data_host_region_wrapper.h"
#include "ui/kit/buttons/extended_button.h"

class AppContext;
class EnvironmentUtils;

// The server a region stands for, as the region button names it: a cloud region's host from the
// installation's settings, the operator's own host for the custom region; empty when there is none.
QString regionHostLabel(const EnvironmentUtils& environment, const DataHostRegionWrapper& region);

// The top bar's region choice: a globe and the server of the session's region. It drops the region
// list down below the bar.
class RegionButton : public ExtendedButton {
  Q_OBJECT
public:
  explicit RegionButton(AppContext& app, const Look& look = {}, QWidget* parent = nullptr);

private:
  AppContext& app_;
};
