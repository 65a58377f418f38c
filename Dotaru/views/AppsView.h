#pragma once

#include <map>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "DotaruCore/AppRow.h"
#include "DotaruCore/ObserverList.h"

namespace dotaru {

class AppRowView;

// The Apps section: a search field over every installed or enabled application, each with a
// switch that enables correction in it. Enabled applications come first, but a row switched on
// or off stays where it is, under the pointer, until the list is rebuilt by a search or the
// next visit. Escape in the search field clears it.
class AppsView : public QWidget {
  Q_OBJECT

 public:
  explicit AppsView(AppModel& model, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  // "No apps found", shown when no row is.
  QLabel* emptyLabel() const { return empty_; }
  // The rows shown, in order.
  std::vector<AppRowView*> rowViews() const;

  // Sets the search text; the field keeps its cursor when the text is the same.
  void setQuery(const QString& query);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A window shown again is a new visit: the list is put in order.
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<AppRow> catalogRows() const;
  // The rows in the catalog's order.
  void rebuild();
  // The rows where they are, with their new states; rows new to the list come last.
  void updateInPlace();
  void showRows(const std::vector<AppRow>& rows);

  AppModel& model_;
  QLineEdit* search_;
  QWidget* list_;
  QVBoxLayout* rowsLayout_;
  QLabel* empty_;
  std::map<std::string, AppRowView*> rows_;
  std::vector<ObserverList::Subscription> subscriptions_;
};

}  // namespace dotaru
