#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace dotaru {

// The few colours, fonts and drawn symbols the views share, so every section looks alike.
namespace ViewStyle {

QColor green();
QColor orange();
QColor red();
// The palette's text colour at the strength of secondary text.
QColor secondaryText(const QWidget* widget);

// The application font scaled by factor, with a weight.
QFont font(double factor, QFont::Weight weight = QFont::Normal);
// Secondary style: smaller or not, in the secondary colour.
void makeSecondary(QLabel* label, double factor = 1.0);
// A state badge: the label's text, bold, on a rounded tint of its colour.
void makeBadge(QLabel* label, const QColor& color);

// A symbol from the drawn set (apps, dictionary, help…) in the given colour; selectedColor,
// when valid, for selected rows.
QIcon symbol(const QString& name, const QColor& color, const QColor& selectedColor = {});
// The application's icon, and the tray's artwork.
QIcon appIcon();
QPixmap menuBarPixmap(int size, qreal opacity);

// A rounded panel that groups rows, like a form section.
QWidget* card(QWidget* parent = nullptr);
// A thin horizontal line.
QWidget* divider(QWidget* parent = nullptr);
// Fills owner with content in a frameless area that scrolls vertically only.
void fillWithScrollingPage(QWidget* owner, QWidget* content);

}  // namespace ViewStyle
}  // namespace dotaru
