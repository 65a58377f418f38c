#pragma once

#include <map>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "DotaruCore/ObserverList.h"

namespace dotaru {

class AppRowView;

// The Apps section: a search field over every installed or enabled application, each with a
// switch that enables correction in it.
class AppsView : public QWidget {
  Q_OBJECT

 public:
  explicit AppsView(AppModel& model, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  // The rows shown, in order.
  std::vector<AppRowView*> rowViews() const;

  // Sets the search text; the field keeps its cursor when the text is the same.
  void setQuery(const QString& query);

 private:
  void refresh();

  AppModel& model_;
  QLineEdit* search_;
  QWidget* list_;
  QVBoxLayout* rowsLayout_;
  std::map<std::string, AppRowView*> rows_;
  std::vector<ObserverList::Subscription> subscriptions_;
};

}  // namespace dotaru
