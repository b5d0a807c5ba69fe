#pragma once

#include "core/domain/region/data_host_region_wrapper.h"
#include "ui/modals/drop_down_route.h"

#include <QCoro/QCoroTask>

class AppContext;
class DropDownRow;

// The server regions that drop down below the top bar's region button: the two cloud regions and a
// server of the operator's own, typed in a dialog. A choice goes to the session, which pairs anew,
// and leaves the overlay open. Ends when the overlay closes.
class DataHostRegionSelectionOverlay : public DropDownRoute {
  Q_OBJECT
public:
  static QString routeName() { return QStringLiteral("DataHostRegionSelectionOverlay"); }
  static QCoro::Task<> show(AppContext& app, const Look& look, int top, int right,
                            std::chrono::milliseconds untouched = kUntouched);

  DataHostRegionSelectionOverlay(AppContext& app, const Look& look, int top, int right,
                                 std::chrono::milliseconds untouched);

  DropDownRow* rowOf(DataHostRegion region) const;

protected:
  QRect boxGeometry(int wantedHeight) const override;
  void restyle() override;
  void retext() override;

private:
  void markCurrent();
  QCoro::Task<> askForCustomHost();
  QCoro::Task<> changeRegion(DataHostRegionWrapper region);

  AppContext& app_;
  int top_;
  int right_;
  QList<DropDownRow*> rows_;
  // The choice the session is still switching to.
  std::optional<DataHostRegionWrapper> changing_;
};
