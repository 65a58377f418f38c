#pragma once

#include <QObject>

#include "Dotaru/platform/Clipboard.h"

namespace dotaru {

// The CLIPBOARD selection (never PRIMARY: editors drop their selection when it changes hands).
class QtClipboard : public Clipboard {
 public:
  QtClipboard();
  ~QtClipboard() override;

  Contents save() const override;
  std::int64_t changeCount() const override { return changes_; }
  std::optional<std::string> plainText() const override;
  void restore(const Contents& contents) override;

 private:
  std::int64_t changes_ = 0;
  QMetaObject::Connection changed_;
};

}  // namespace dotaru
