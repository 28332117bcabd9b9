/*
 * Gives screen readers their view of each TabControl. Qt asks Factory for a widget's interface and
 * gets a PageTabList for the strip, a Page for a page, or null, which leaves the widget to other
 * factories. PageTabList makes one PageTab per tab on demand, and each reads its state live from
 * the shared QTabBar. A press goes through the strip's current index, whose change signal makes
 * PageTabList announce the selection. InstallAccessibleTabs has to run before Qt first asks about
 * these widgets, because Qt caches the interface it gets for an object.
 */
#include "platform/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>
#include <QWindow>
#include <vector>

#include "platform/qt/qt_controls.h"
#include "platform/text.h"

namespace promptcraft::platform::qt {
namespace {

// One tab of the strip: a page tab, selected while its page is current, that a press makes
// current.
class PageTab final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PageTab(QTabBar* strip, int index) : strip_(strip), index_(index) {}

  // The QPointer turns null when the strip is destroyed. Methods such as rect() and state()
  // dereference it unchecked, so they may be called only while this holds.
  bool isValid() const override { return !strip_.isNull() && index_ < strip_->count(); }
  // A tab has no QObject of its own whose destruction could end this interface; PageTabList
  // deletes it by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return strip_->window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(strip_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    return ToQString(WithoutAccessKeys(strip_->tabText(index_).toStdString()));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    // tabRect() is relative to the strip, while accessibility works in screen coordinates: a tab
    // at (60, 0) in a strip at (100, 200) reports (160, 200).
    QRect tab = strip_->tabRect(index_);
    return {strip_->mapToGlobal(tab.topLeft()), tab.size()};
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.selected = strip_->currentIndex() == index_;
    // Keyboard focus belongs to the strip as a whole, so its current tab stands in as the focused
    // one.
    s.focused = s.selected && strip_->hasFocus();
    s.invisible = !strip_->isVisible();
    s.disabled = !strip_->isEnabled();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters because the result is a void pointer: the action base lies at another
    // address than the object's first base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) strip_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> strip_;
  int index_;
};

// The strip: a tab list of its tabs alone, without the scroll buttons Qt keeps in it.
class PageTabList final : public QAccessibleWidget {
 public:
  explicit PageTabList(QTabBar* strip) : QAccessibleWidget(strip, QAccessible::PageTabList) {
    QObject::connect(strip, &QTabBar::currentChanged, strip, [this](int) { ReportSelection(); });
  }
  ~PageTabList() override {
    for (QAccessible::Id id : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  // The tabs may be added after the strip was first asked for.
  int childCount() const override {
    auto* strip = static_cast<QTabBar*>(widget());
    // Only tabs not yet registered are created: with one id held and three tabs in the strip,
    // indexes 1 and 2 are added.
    for (int i = static_cast<int>(tabs_.size()); i < strip->count(); ++i) {
      tabs_.push_back(QAccessible::registerAccessibleInterface(new PageTab(strip, i)));
    }
    return static_cast<int>(tabs_.size());
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return QAccessible::accessibleInterface(tabs_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Called for its side effect, so that tabs not yet registered can be found too.
    childCount();
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
      if (QAccessible::accessibleInterface(tabs_[i]) == child) return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (child(i)->rect().contains(x, y)) return child(i);
    }
    return nullptr;
  }

 private:
  // Every tab may have changed its selected state.
  void ReportSelection() {
    // The flags name which states changed, not their new values; a reader gets those from state().
    QAccessible::State changed;
    changed.selected = true;
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleStateChangeEvent event(child(i), changed);
      QAccessible::updateAccessibility(&event);
    }
  }

  // Position i holds the id of tab i; Qt's registry keeps the interfaces. Mutable because the
  // const childCount() fills it.
  mutable std::vector<QAccessible::Id> tabs_;
};

// A page: offers its controls only while it is the current one.
class Page final : public QAccessibleWidget {
 public:
  explicit Page(QWidget* page) : QAccessibleWidget(page, QAccessible::Client) {}

  int childCount() const override { return Current() ? QAccessibleWidget::childCount() : 0; }
  QAccessibleInterface* child(int index) const override {
    return Current() ? QAccessibleWidget::child(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return Current() ? QAccessibleWidget::indexOfChild(child) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return Current() ? QAccessibleWidget::childAt(x, y) : nullptr;
  }

 private:
  // Measured against the parent, so the current page counts as current even while the whole window
  // is hidden.
  bool Current() const { return widget()->isVisibleTo(widget()->parentWidget()); }
};

// Qt tries an object's class names from the most derived upwards, so the QFrame panel could also
// arrive here as "QWidget"; comparing the meta-object turns it away.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || dynamic_cast<TabControl*>(widget->parentWidget()) == nullptr) {
    return nullptr;
  }
  if (auto* strip = qobject_cast<QTabBar*>(widget)) return new PageTabList(strip);
  // The pages are the tab control's plain widgets; its panel is a frame.
  if (className == "QWidget" && object->metaObject() == &QWidget::staticMetaObject) {
    return new Page(widget);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleTabs() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

}  // namespace promptcraft::platform::qt
