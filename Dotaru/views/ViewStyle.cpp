/*
 * Builds the shared look of the views from the application's palette and font and from SVG
 * resources. Symbols and the tray artwork take the same path: renderSvg() draws a shape on a
 * transparent pixmap, then tinted() recolours it while keeping its transparency. Labels, cards and
 * dividers get style sheets with colours written in as numbers, so they keep the palette of the
 * moment they were made.
 */
#include "Dotaru/views/ViewStyle.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QSvgRenderer>

namespace dotaru::ViewStyle {

namespace {

QPixmap renderSvg(const QString& path, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap has undefined contents; the transparent fill leaves the drawn shape as the only
  // opaque part, which tinted() relies on.
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QPixmap tinted(QPixmap pixmap, const QColor& color) {
  QPainter painter(&pixmap);
  // SourceIn replaces the colour but scales it by the alpha already there, so the filled rectangle
  // shows only where the shape was drawn and its smooth edges survive.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  return pixmap;
}

}  // namespace

QColor green() { return QColor(0x2f, 0xb3, 0x4f); }
QColor orange() { return QColor(0xe8, 0x7a, 0x00); }
QColor red() { return QColor(0xd7, 0x26, 0x2b); }

QColor secondaryText(const QWidget* widget) {
  // Opaque, so it reads the same on any surface and in any style.
  const QPalette palette = widget ? widget->palette() : QApplication::palette();
  const QColor text = palette.color(QPalette::WindowText);
  const QColor window = palette.color(QPalette::Base);
  // Takes 55 parts of the text colour and 45 of the base: black on white gives (0 * 55 + 255 * 45)
  // / 100 = 114 per channel, a mid grey.
  const auto mix = [](int a, int b) { return (a * 55 + b * 45) / 100; };
  return QColor(mix(text.red(), window.red()), mix(text.green(), window.green()), mix(text.blue(), window.blue()));
}

QFont font(double factor, QFont::Weight weight) {
  QFont f = QApplication::font();
  f.setPointSizeF(f.pointSizeF() * factor);
  f.setWeight(weight);
  return f;
}

void makeSecondary(QLabel* label, double factor) {
  // At a factor of exactly 1.0 the label keeps the font it has, even one set earlier by the
  // caller.
  if (factor != 1.0) label->setFont(font(factor));
  // A style sheet colour holds whatever palette the label later inherits.
  label->setStyleSheet(QString("color: %1;").arg(secondaryText(label).name()));
}

void makeBadge(QLabel* label, const QColor& color) {
  label->setFont(font(0.85, QFont::DemiBold));
  label->setAlignment(Qt::AlignCenter);
  // An alpha of 46 out of 255 tints the background at about 18%. For green() this becomes
  // rgba(47,179,79,46) behind text in the full colour.
  label->setStyleSheet(QString("QLabel { color: %1; background: rgba(%2,%3,%4,46); border-radius: 9px; padding: 3px 10px; }")
                           .arg(color.name())
                           .arg(color.red())
                           .arg(color.green())
                           .arg(color.blue()));
  // Copied once, so set the label's text before calling this, and call it again after changing the
  // text.
  label->setAccessibleName(label->text());
}

QIcon symbol(const QString& name, const QColor& color, const QColor& selectedColor) {
  QIcon icon;
  // Drawn at several sizes so small rows and high-density screens both stay sharp.
  for (int size : {16, 24, 32, 48}) {
    const QPixmap shape = renderSvg(":/dotaru/symbols/" + name + ".svg", size);
    icon.addPixmap(tinted(shape, color));
    // Without a valid selectedColor no Selected pixmap is added, and QIcon derives that state from
    // the normal one.
    if (selectedColor.isValid()) icon.addPixmap(tinted(shape, selectedColor), QIcon::Selected);
  }
  return icon;
}

QIcon appIcon() { return QIcon(":/dotaru/dotaru.svg"); }

QPixmap menuBarPixmap(int size, qreal opacity) {
  // One colour like a template image, with a light halo so it reads on dark and light panels.
  const QPixmap shape = renderSvg(":/dotaru/MenuBarIcon.svg", size);
  const QPixmap halo = tinted(shape, QColor(255, 255, 255, 200));
  QPixmap result(size, size);
  result.fill(Qt::transparent);
  QPainter painter(&result);
  painter.setOpacity(opacity);
  // The halo is stamped one pixel away in the eight directions around the centre, which forms an
  // outline; the dark shape must come last to cover the overlap in the middle.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) painter.drawPixmap(dx, dy, halo);
  painter.drawPixmap(0, 0, tinted(shape, QColor(0x22, 0x22, 0x22)));
  return result;
}

QWidget* card(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName("card");
  frame->setAttribute(Qt::WA_StyledBackground);
  const QPalette p = QApplication::palette();
  const QColor border = p.color(QPalette::WindowText);
  // The selector names the card itself because a style sheet also reaches child widgets, and a
  // QLabel is a QFrame too: without "#card", labels inside would get the border.
  frame->setStyleSheet(QString("QFrame#card { background: %1; border: 1px solid rgba(%2,%3,%4,40); border-radius: 10px; }")
                           .arg(p.color(QPalette::Base).name())
                           .arg(border.red())
                           .arg(border.green())
                           .arg(border.blue()));
  return frame;
}

void fillWithScrollingPage(QWidget* owner, QWidget* content) {
  auto* scroll = new QScrollArea;
  // The scroll area takes ownership of content here, and addWidget() below makes owner the parent
  // of the scroll area. The owner must not have a layout yet.
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A focused page shows no sign of it: Tab goes to the controls, and the page scrolls to them.
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

QWidget* divider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  // A plain QWidget subclass or instance may not paint a style sheet background without this
  // attribute, and the line is nothing but background.
  line->setAttribute(Qt::WA_StyledBackground);
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  line->setStyleSheet(QString("background: rgba(%1,%2,%3,28);").arg(text.red()).arg(text.green()).arg(text.blue()));
  return line;
}

}  // namespace dotaru::ViewStyle
