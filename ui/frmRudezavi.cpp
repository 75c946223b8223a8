/*
 * Builds the main window and turns what the user does into changes of one page: a colour per role
 * and a graphic name. The controls themselves hold that page: pageShown reads it back from bars,
 * labels and the name box, and showPage writes a page to them, touching just the parts that
 * differ. Menus, drops, the clipboard and the entry boxes build a changed PageColors and hand it
 * to undo_, while a bar moved by the user goes through Scroll and then Settled. Scroll renews what
 * must follow a drag; Settled renews the readability figures. The build steps must run before
 * anything reads the page, as later code finds controls by object name.
 */
#include "ui/frmRudezavi.h"

#include "model/color_space.h"
#include "model/css_color.h"
#include "model/page_markup.h"
#include "model/page_parse.h"
#include "platform/twips.h"
#include "ui/accessibility.h"
#include "ui/context_menus.h"
#include "ui/controls.h"
#include "ui/drag_and_drop.h"
#include "ui/fonts.h"
#include "ui/frmReadability.h"
#include "ui/main_window_design.h"
#include "ui/page_undo.h"
#include "ui/pending_notice.h"
#include "ui/readable_items.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QShortcut>
#include <limits>

namespace tintwell {

namespace {

using namespace design;

// The preview screen takes the Background colour as its back colour; the texts on it take theirs
// as their text colour.
QPalette::ColorRole previewColorRole(ColorRole role)
{
    return role == ColorRole::Background ? QPalette::Window : QPalette::WindowText;
}

// The design is in twips and the widget in pixels, so the place is converted here. The optional
// fill is passed on as nullopt when the design has none.
QWidget* addShape(const ShapeDesign& design, QWidget* parent)
{
    std::optional<QColor> fill;
    if (design.fill)
        fill = QColor::fromRgb(*design.fill);
    auto* shape = new ShapeControl(QColor::fromRgb(design.border), kBorderWidth, fill, parent);
    shape->setObjectName(design.name);
    shape->setGeometry(twips::rect(design.place));
    return shape;
}

// Both end points are converted from twips to pixels; the line width goes through as the design
// gives it.
void addLine(const LineDesign& design, QWidget* parent)
{
    auto* line = new LineControl(twips::point(design.from.x, design.from.y), twips::point(design.to.x, design.to.y),
                                 QColor::fromRgb(design.color), design.width, parent);
    line->setObjectName(design.name);
}

// The place is expected in pixels, unlike in addShape and addLine: callers convert from twips
// first. An empty accessible name is left unset.
QLineEdit* addLockedBox(const QString& name, const QString& accessibleName, const QRect& place, QWidget* parent)
{
    auto* box = new LockedBox(parent);
    box->setObjectName(name);
    if (!accessibleName.isEmpty())
        box->setAccessibleName(accessibleName);
    box->setGeometry(place);
    return box;
}

const QString kPickFromScreen = QStringLiteral("Pick from Screen");
const QString kPasteColor = QStringLiteral("Paste Colour");
const QString kCopyColor = QStringLiteral("Copy Colour");
const QString kEnterColor = QStringLiteral("Enter Colour\u2026");
const QString kClearColor = QStringLiteral("Clear Colour");
const QString kPageColorsSubject = QStringLiteral("page colours");
const QString kShowReadability = QStringLiteral("Show Readability");

QString conditionText(ColorVision vision) { return QString::fromLatin1(conditionName(vision)); }

// The preview's colour vision as its menu names it: the condition, capitalised.
QString visionItem(ColorVision vision)
{
    if (vision == ColorVision::Typical)
        return QStringLiteral("Typical Colour Vision");
    // The first letter is raised in place, so the condition's name must not be empty. Typical
    // vision has returned above, with a wording of its own.
    QString item = conditionText(vision);
    item[0] = item[0].toUpper();
    return item;
}

QString colorCodeText(RoleChannels channels) { return QString::fromStdString(colorCode(channels)); }

const QString kOwnerDidNotAnswer = QStringLiteral("The clipboard's owner did not answer.");

}  // namespace

// The texts by which takeColorText tells a pasted, an entered and a dropped colour apart. The rest
// of that method is the same for the three, so a new source of colours needs just another of
// these.
struct frmRudezavi::ColorTextOrigin {
    QString how;  // after "Text Color set to #1E90FF": " from the clipboard"
    QString transparent;
    QString noColor;
};
const frmRudezavi::ColorTextOrigin frmRudezavi::kFromClipboard{
    QStringLiteral(" from the clipboard"),
    QStringLiteral("The clipboard's colour is transparent; a page colour must be opaque."),
    QStringLiteral("The clipboard holds no colour.")};
// An empty "how" makes the status end straight after the code, as in "Text Color set to #1E90FF."
const frmRudezavi::ColorTextOrigin frmRudezavi::kEntered{
    QString(), QStringLiteral("The colour entered is transparent; a page colour must be opaque."),
    QStringLiteral("The text entered names no colour.")};
const frmRudezavi::ColorTextOrigin frmRudezavi::kByDrop{
    QStringLiteral(" by drop"), QStringLiteral("The dropped colour is transparent; a page colour must be opaque."),
    QStringLiteral("The drop holds no colour.")};

// The order of the steps matters. Controls are built before they are looked up, stacked or put in
// Tab order; previewVision_ needs the image view from buildImportBox; showFigures needs
// previewVision_ and the previews; and wireContextMenus sets contextMenus_, which showReadability
// uses later.
frmRudezavi::frmRudezavi(DesktopServices& services, QWidget* parent) : FormWindow(parent), services_(services)
{
    installAccessibility();
    setObjectName(QString::fromLatin1(formName(Form::frmRudezavi)));
    setWindowTitle(kCaption);
    setFont(designFont(kWindowFont));
    move(twips::point(kDesignPlace.x, kDesignPlace.y));
    resize(twips::size(kClientWidth, kClientHeight));

    buildButtons();
    buildColorGroups();
    buildPreviewsAndCode();
    buildImportBox();

    previewVision_.emplace(GraphicBox1);

    StatusBar1 = new StatusLine(this);
    StatusBar1->setObjectName(kStatusLine.name);
    StatusBar1->setAccessibleName(kStatusLine.accessibleName);
    importNotice_ = new PendingNotice(*StatusBar1, QStringLiteral("Importing the picture…"), this);

    txtHTML = addLockedBox(kHiddenTagBox.name, kHiddenTagBox.accessibleName, twips::rect(kHiddenTagBox.place), this);
    // A QLineEdit cuts its text at 32767 characters unless told otherwise. The copied tag is read
    // back from this box, so a cut here would reach the clipboard.
    txtHTML->setMaxLength(std::numeric_limits<int>::max());
    txtHTML->setFocusPolicy(Qt::NoFocus);
    txtHTML->hide();
    placeStatusLine();

    applyStacking();
    applyTabOrder();
    // Gives the bars their first descriptions and the preview its first report. Settled compares a
    // bar's description before and after a change, so without this the first change would be
    // compared with an empty text.
    showFigures();
    // After the controls, so that none outlives it while the window is taken down.
    undo_ = new PageUndo(*this, {[this] { return pageShown(); }, [this](const PageColors& page) { showPage(page); },
                                 [this](const QString& text) { StatusBar1->setText(text); }});
    wireContextMenus();
    wireDragAndDrop();
    auto* readabilityKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(readabilityKey, &QShortcut::activated, this, [this] { showReadability(); });
    services_.WatchPrintFailures(this, [this](PrintFailure failure) { showPrintFailure(failure); });

    setWindowState(Qt::WindowMaximized);
    groups_.front().bars.front()->setFocus();
}

void frmRudezavi::buildButtons()
{
    for (const ButtonDesign& design : buttons()) {
        auto* button = new CommandButton(design.caption, this);
        button->setObjectName(design.name);
        button->setGeometry(twips::rect(design.place));
        addHint(button, design.hint);
        // The command is copied into the handler, so the handler does not depend on the design
        // entry once the loop has moved on.
        connect(button, &QPushButton::clicked, this, [this, command = design.click] { run(command); });
    }
}

// There is no default case, so a command added to the enum without a case here does nothing when
// clicked; compilers that check switches over enums can point it out.
void frmRudezavi::run(ButtonCommand command)
{
    switch (command) {
    case ButtonCommand::Copy: return cmdCopy_Click();
    case ButtonCommand::Import: return cmdImport_Click();
    case ButtonCommand::Print: return cmdPrint_Click();
    case ButtonCommand::About: return About_Click();
    case ButtonCommand::Help: return cmdHelp_Click();
    case ButtonCommand::Close: return cmdClose_Click();
    }
}

void frmRudezavi::buildColorGroups()
{
    const auto& channels = channelCaptions();
    for (std::size_t index = 0; index < groups_.size(); ++index) {
        // groups_ and colorGroups() are paired by index, here and in buildPreviewsAndCode,
        // buildImportBox and controlsOf. Both must keep the same length and order.
        const ColorGroupDesign& design = colorGroups()[index];
        ColorGroup& group = groups_[index];
        group.role = design.role;
        group.caption = design.caption.text;

        addLabel(design.caption, this);
        addHint(addLabel(design.mouseArea, this), design.mouseArea.hint);
        // Kept for contextMenuEvent, which looks for the frame under a click.
        group.frames = {addShape(design.groupFrame, this), addShape(design.decimalFrame, this),
                        addShape(design.hexFrame, this)};
        for (const LineDesign& separator : design.rowSeparators)
            addLine(separator, this);
        addLabel({.name = design.decimalCaption,
                  .place = {kDecimalCaptionPlace.left, design.decimalCaptionTop, kDecimalCaptionPlace.width,
                            kDecimalCaptionPlace.height},
                  .text = QStringLiteral("Dec"),
                  .fitsText = true},
                 this);
        addLabel(
            {.name = design.hexCaption,
             .place = {kHexCaptionPlace.left, design.hexCaptionTop, kHexCaptionPlace.width, kHexCaptionPlace.height},
             .text = QStringLiteral("Hex"),
             .fitsText = true},
            this);

        const Qt::Alignment boxAlignment = design.rightAligned ? Qt::AlignRight : Qt::AlignLeft;
        // The channel number picks the caption, the bar and both boxes alike, and channelsOnBars
        // later reads the bars by kRed, kGreen and kBlue. The captions must therefore come in the
        // order of those constants.
        for (std::size_t channel = 0; channel < channels.size(); ++channel) {
            const ChannelCaption& caption = channels[channel];
            addLabel({.name = design.columnCaptions[channel],
                      .place = {kColumnCaptionLefts[channel], design.columnCaptionTop, caption.width, kCaptionHeight},
                      .text = caption.text,
                      .textColor = caption.color},
                     this);
            // Beside its bar, on the group's white ground.
            addLabel({.name = design.rowCaptions[channel],
                      .place = {kRowCaptionLeft, design.barTops[channel], caption.width, kCaptionHeight},
                      .text = caption.text,
                      .textColor = caption.color,
                      .onDesignedGround = true},
                     this);

            const ChannelControlDesign barRow = barDesign(design, channel);
            auto* bar = new ChannelScrollBar(this);
            bar->setObjectName(barRow.name);
            bar->setAccessibleName(barRow.accessibleName);
            // One byte per channel, the range a two-digit hex code can hold. A bar starts at 0,
            // which does not yet mean black: see pageShown.
            bar->setRange(0, 255);
            bar->setSingleStep(1);
            bar->setPageStep(design.pageSteps[channel]);
            bar->setFocusPolicy(Qt::StrongFocus);
            bar->setGeometry(twips::rect({kBarPlace.left, design.barTops[channel], kBarPlace.width, kBarPlace.height}));
            group.bars[channel] = bar;

            const ChannelControlDesign decimal = decimalBoxDesign(design, channel);
            group.decimalBoxes[channel] = addLockedBox(
                decimal.name, decimal.accessibleName,
                twips::rect({kValueBoxLefts[channel], design.decimalBoxTop, kValueBoxWidth, design.decimalBoxHeight}),
                this);
            const ChannelControlDesign hex = hexBoxDesign(design, channel);
            group.hexBoxes[channel] = addLockedBox(
                hex.name, hex.accessibleName,
                twips::rect({kValueBoxLefts[channel], design.hexBoxTop, kValueBoxWidth, kHexBoxHeight}), this);
            group.decimalBoxes[channel]->setAlignment(boxAlignment);
            group.hexBoxes[channel]->setAlignment(boxAlignment);
            addHint(group.decimalBoxes[channel], decimal.hint);
            addHint(group.hexBoxes[channel], hex.hint);
        }
        // Wired after the inner loop, since Scroll reads the three bars and writes the six boxes
        // whichever bar moved. It also needs the preview, the swatch and the fragment label, which
        // are made later, so no bar may change its value until the window is built.
        wireScrollBars(group);
    }
}

// Makes the labels first and then finds the previews and fragment labels among them by object
// name. A name in colorGroups() must match one given to a label.
void frmRudezavi::buildPreviewsAndCode()
{
    for (const LabelDesign& design : labels())
        addHint(addLabel(design, this), design.hint);
    for (const LineDesign& design : lines())
        addLine(design, this);

    for (std::size_t index = 0; index < groups_.size(); ++index) {
        const ColorGroupDesign& design = colorGroups()[index];
        groups_[index].preview = findControl<QLabel>(*this, design.preview);
        // The palette is kept before a colour is put on the preview, so that showRoleColor can go
        // back to the design when the role is cleared.
        groups_[index].previewDesign = groups_[index].preview->palette();
        groups_[index].fragmentLabel = findControl<QLabel>(*this, design.fragmentLabel);
        // The bare name is kept now, before nameFragmentLabel adds the label's text to it.
        fragmentLabelNames_.insert(groups_[index].fragmentLabel, groups_[index].fragmentLabel->accessibleName());
    }
    Nameclick = findControl<QLabel>(*this, QStringLiteral("Nameclick"));
    lblgifformat = findControl<QLabel>(*this, QStringLiteral("lblgifformat"));
    fragmentLabelNames_.insert(lblgifformat, lblgifformat->accessibleName());

    Text1 =
        addLockedBox(kGraphicNameBox.name, kGraphicNameBox.accessibleName, twips::rect(kGraphicNameBox.place), this);
    // What the keyboard does where the mouse clicks Nameclick.
    Text1->setAccessibleDescription(QStringLiteral("Press Enter or Space to add graphic name."));
    // The window hears the label's clicks and the box's keys.
    Nameclick->installEventFilter(this);
    Text1->installEventFilter(this);
    Text1->setText(kGraphicNameStartText);
    // pageShown reads the graphic name back from this box, so QLineEdit's usual limit of 32767
    // characters would shorten the page's own value, and not just what is seen.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    setPaletteColor(Text1, QPalette::Text, QColor::fromRgb(kGraphicNameColor));
    setPaletteColor(Text1, QPalette::Base, designColor(QPalette::Base));
}

// The image view and the swatches share one parent, the inner widget. swatchAt relies on this when
// it compares the pointer's place with the swatches' geometry.
void frmRudezavi::buildImportBox()
{
    auto* box = new PanelFrame(this);
    box->setObjectName(kImportBox.name);
    box->setAccessibleName(kImportBox.accessibleName);
    // The keyboard reaches the box alone, not the image view inside: its description is the view's
    // hint.
    box->setAccessibleDescription(kImageView.hint);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(2);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setGeometry(twips::rect(kImportBox.place));

    // The box's inside: what it holds is measured from here and cut off at its edges.
    auto* inside = new QWidget(box);
    inside->setGeometry(box->contentsRect());

    GraphicBox1 = new QLabel(inside);
    GraphicBox1->setObjectName(kImageView.name);
    GraphicBox1->setAccessibleName(kImageView.accessibleName);
    GraphicBox1->setFrameStyle(QFrame::Box | QFrame::Plain);
    GraphicBox1->setScaledContents(true);
    GraphicBox1->setGeometry(twips::rect(kImageView.place));
    addHint(GraphicBox1, kImageView.hint);

    for (std::size_t index = 0; index < groups_.size(); ++index) {
        const ColorGroupDesign& design = colorGroups()[index];
        // Made after the image view under the same parent, the swatches lie above it, as Qt puts a
        // new child on top of its siblings.
        auto* swatch = new Swatch(inside);
        swatch->setObjectName(design.swatch.name);
        swatch->setAccessibleName(design.swatch.accessibleName);
        swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        swatch->setLineWidth(2);
        swatch->setEnabled(false);
        // Disabled, a swatch takes nothing: the pointer reaches the image view beneath.
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
        swatch->setGeometry(twips::rect(design.swatch.place));
        groups_[index].swatch = swatch;
        // The counterpart of previewDesign: the palette showRoleColor starts from when the role
        // has no colour.
        groups_[index].swatchDesign = swatch->palette();
    }
}

// Puts the controls in their front-to-back order. It sees the window's direct children alone, so
// what lies inside the import box keeps its own order, and a control made after this call is not
// sorted in.
void frmRudezavi::applyStacking()
{
    const auto order = windowlessStacking();
    QSet<QString> windowless;
    // raise() puts a widget on top, so the list is walked from its end and its first name ends up
    // foremost. For A, B, C the calls are C, B, A, which leaves A above B above C.
    for (auto name = order.rbegin(); name != order.rend(); ++name) {
        windowless.insert(*name);
        findControl<QWidget>(*this, *name, Qt::FindDirectChildrenOnly)->raise();
    }
    // Every other control of the window is windowed and lies above them all.
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!windowless.contains(control->objectName()))
            control->raise();
    }
}

// setTabOrder places its second widget right after its first, so the chain has to be built from
// the front: for A, B, C the calls are (A, B) and then (B, C).
void frmRudezavi::applyTabOrder()
{
    QWidget* previous = nullptr;
    for (const QString& name : tabOrder()) {
        auto* widget = findControl<QWidget>(*this, name);
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

// Registers the hint for eventFilter, which shows it in the status line as the pointer moves over
// the control. Without mouse tracking Qt sends moves just while a button is held. Setting this
// window as the filter of a control twice does not make it hear events twice, so Nameclick may
// have a hint too.
void frmRudezavi::addHint(QWidget* control, const QString& hint)
{
    if (hint.isEmpty())
        return;
    control->setMouseTracking(true);
    control->installEventFilter(this);
    control->setAccessibleDescription(hint);
    hints_.insert(control, hint);
}

PageColors frmRudezavi::pageShown() const
{
    // Read back from the controls on purpose: they hold all state, and no copy of it is kept. A
    // role is set once its role update has written its fragment.
    PageColors page;
    // The fragment tells an unset role from black. Bars at 0, 0, 0 with an empty fragment give no
    // value; the same bars with a fragment give the colour 0, 0, 0.
    for (const ColorGroup& group : groups_) {
        if (!group.fragmentLabel->text().isEmpty())
            page[group.role] = channelsOnBars(group);
    }
    // Two signs, because either may be missing for a name that is set. An emptied box differs from
    // the start text even if the attribute is empty, and a name that equals the start text is
    // still told by its attribute.
    if (!lblgifformat->text().isEmpty() || Text1->text() != kGraphicNameStartText)
        page.graphicName = Text1->text().toStdString();
    return page;
}

// Puts a whole page on the controls; undo_ was given this as its way to show one. Roles that
// already match are skipped, so a change to one colour does not write, settle or announce the
// others.
void frmRudezavi::showPage(const PageColors& page)
{
    const PageColors shown = pageShown();
    for (ColorGroup& group : groups_) {
        const std::optional<RoleChannels>& color = page[group.role];
        if (color == shown[group.role])
            continue;
        if (color)
            moveBars(group, *color);
        else
            clearRole(group);
    }
    if (page.graphicName != shown.graphicName)
        showGraphicName(page.graphicName);
}

// Bars hold the page's true colour, whatever colour vision the preview shows.
RoleChannels frmRudezavi::channelsOnBars(const ColorGroup& group)
{
    return {group.bars[kRed]->value(), group.bars[kGreen]->value(), group.bars[kBlue]->value()};
}

void frmRudezavi::moveBars(ColorGroup& group, RoleChannels channels)
{
    // The three bars move as one change of the role, which settles once: a colour half taken is
    // never shown or told. A role never updated takes its values so too, though its bars are
    // already where the colour puts them.
    const std::array<int, 3> values{channels.red, channels.green, channels.blue};
    {
        // While the flag is set, the handlers for Change and Settled return without acting. Going
        // from black to 30, 144, 255, they would otherwise show 30, 0, 0 after the first bar. The
        // flag falls back at the end of the block, before the change is shown.
        const QScopedValueRollback together(movingBarsTogether_, true);
        for (std::size_t channel = 0; channel < values.size(); ++channel)
            group.bars[channel]->setValue(values[channel]);
    }
    // Called directly, because a bar set to the value it already has sends no signal. A role set
    // to black for the first time needs this to get its fragment.
    Change(group);
    // undo_ is not told here, unlike when the user lets a bar go: the colour comes from showPage,
    // which undo_ itself calls on.
    Settled(group);
}

void frmRudezavi::clearRole(ColorGroup& group)
{
    // Back as at start: the bars at 0 without a role update, the boxes and the fragment empty, the
    // preview and the swatch in the design's colours.
    for (ChannelScrollBar* bar : group.bars) {
        // With signals let through, a bar going back to 0 would run Scroll, and the role would be
        // written as black instead of being cleared.
        const QSignalBlocker quiet(bar);
        bar->setValue(0);
    }
    showRoleColor(group, std::nullopt);
    for (std::size_t channel = 0; channel < group.bars.size(); ++channel) {
        showValue(group.decimalBoxes[channel], {});
        showValue(group.hexBoxes[channel], {});
    }
    // The empty fragment is what makes pageShown report the role as unset, so it must be emptied
    // before Settled reads the page for the new figures.
    group.fragmentLabel->clear();
    Settled(group);
}

// No name puts the start text in the box and builds the attribute from an empty name. An empty
// name is another case: it empties the box, and pageShown still counts it as set.
void frmRudezavi::showGraphicName(const std::optional<std::string>& name)
{
    Text1->setText(name ? QString::fromStdString(*name) : kGraphicNameStartText);
    // A locked box shows the beginning of a name too long for it, not its end.
    Text1->home(false);
    lblgifformat->setText(QString::fromStdString(GraphicAttribute(name.value_or(std::string()))));
    nameFragmentLabel(lblgifformat);
}

PageReadability frmRudezavi::readabilityShown() const { return readabilityOf(pageShown(), picture()); }

void frmRudezavi::measurePictureOverBackground()
{
    // Without an imported picture there is nothing to measure. Otherwise the picture gets the
    // background as a browser would show it, which has a value even when the role is unset.
    if (picture_)
        picture_->showThrough(colorValueOf(colorInBrowser(pageShown(), ColorRole::Background)));
}

void frmRudezavi::pictureImported(const PicturePixels& pixels)
{
    // The new picture replaces the former one and is measured against the present background at
    // once, so the figures shown next already fit it.
    picture_.emplace(pixels, colorValueOf(colorInBrowser(pageShown(), ColorRole::Background)));
    showFigures();
}

void frmRudezavi::showFigures()
{
    // Worked out once and passed to the three places that show it, so the preview's report, the
    // bars' descriptions and the Readability window agree.
    const PageReadability figures = readabilityShown();
    showContrast(figures);
    describeContrastOnBars(figures);
    followInReadability(figures);
}

// Closing the Readability window hides it but keeps the object, so the pointer alone does not tell
// whether it is on screen.
bool frmRudezavi::readabilityOpen() const { return readability_ && readability_->isVisible(); }

void frmRudezavi::followInReadability(const PageReadability& figures)
{
    if (readabilityOpen())
        readability_->showFigures(figures);
}

// The window is made on first use and then kept, so its context menu is attached once.
void frmRudezavi::showReadability()
{
    if (!readability_) {
        readability_ = new frmReadability(*this);
        // The preview takes no focus, so that its menu needs a mouse; the figures' table opens one
        // with the preview's colour vision from the keyboard too.
        contextMenus_->attach(readability_->figuresView(), [this](QPoint) {
            QMenu* menu = newContextMenu(*this, QStringLiteral("Readability menu"), {});
            addVisionChoices(*menu);
            return menu;
        });
    }
    // Filled before it opens. While hidden it was not kept up to date, and its first placing at
    // the screen's edge depends on its size, which depends on its rows.
    readability_->showFigures(readabilityShown());
    readability_->open();
}

void frmRudezavi::nameFragmentLabel(QLabel* label)
{
    // Read by its name, a label says what it holds too.
    const QString name = fragmentLabelNames_.value(label);
    const QString named = label->text().isEmpty() ? name : name + QStringLiteral(": ") + label->text();
    if (label->accessibleName() != named)
        label->setAccessibleName(named);
}

// The bars of a group get the same text. Settled counts on this when it reads the first bar's
// description to stand for the role.
void frmRudezavi::describeContrastOnBars(const PageReadability& figures)
{
    for (const ColorGroup& group : groups_) {
        const QString spoken = QString::fromStdString(spokenReadability(group.role, figures));
        for (ChannelScrollBar* bar : group.bars)
            bar->setDescription(spoken);
    }
}

void frmRudezavi::Settled(const ColorGroup& group)
{
    // What screen readers alone are told follows once the user lets go: every change told during
    // a held key would keep the reader too busy to hear what matters.
    nameFragmentLabel(group.fragmentLabel);
    // Must come before showFigures: a change of the Background role also changes the ground on
    // which the picture is measured.
    measurePictureOverBackground();
    // The role's contrast is announced only when one of its figures or verdicts has changed.
    const QString before = group.bars.front()->description();
    // Overwrites the descriptions, which is why the old one is read just above. If the two texts
    // are equal, nothing is announced.
    showFigures();
    const QString after = group.bars.front()->description();
    if (after != before)
        StatusBar1->announce(after);
}

void frmRudezavi::showContrast(const PageReadability& figures)
{
    const ColorVision vision = previewVision_->vision();
    const QString seenAs =
        vision == ColorVision::Typical ? QString() : QStringLiteral("Seen as with %1. ").arg(conditionText(vision));
    // The vision is part of the report, so choosing another one changes the text even though the
    // ratios stay the same.
    const QString report = seenAs + QString::fromStdString(readabilityReport(figures));
    // The first group's preview is the preview screen itself, so colorGroups() must start with the
    // Background role. Its tooltip serves as the record of the last report.
    QLabel* screen = groups_.front().preview;
    if (report == screen->toolTip())
        return;
    screen->setToolTip(report);
    // Put together from the stored hint each time, so the new report replaces the old one and does
    // not follow it.
    screen->setAccessibleDescription(hints_.value(screen) + QLatin1Char(' ') + report);
}

// The handlers keep a reference to the group for as long as its bars live, so the elements of
// groups_ must stay where they are in memory.
void frmRudezavi::wireScrollBars(ColorGroup& group)
{
    for (ChannelScrollBar* bar : group.bars) {
        connect(bar, &ChannelScrollBar::Scroll, this, [this, &group] { Scroll(group); });
        connect(bar, &ChannelScrollBar::Change, this, [this, &group] {
            if (!movingBarsTogether_)
                Change(group);
        });
        // The one place where undo_ learns that a role has settled, and so just for moves of the
        // bars themselves. moveBars and clearRole call the method Settled directly and leave undo_
        // out.
        connect(bar, &ChannelScrollBar::Settled, this, [this, &group] {
            if (movingBarsTogether_)
                return;
            Settled(group);
            undo_->settled(group.role);
        });
        connect(bar, &ChannelScrollBar::HeldOn, this, [this] { undo_->heldOn(); });
    }
}

// Lists what belongs to a group for menus and drops: five single controls and five per channel, so
// twenty with three channels. The frames are left out, as contextMenuEvent deals with them, and so
// is the fragment label, which belongs to codeControls.
QList<QWidget*> frmRudezavi::controlsOf(std::size_t index) const
{
    const ColorGroupDesign& design = colorGroups()[index];
    const ColorGroup& group = groups_[index];
    QList<QWidget*> controls{findControl<QWidget>(*this, design.caption.name),
                             findControl<QWidget>(*this, design.mouseArea.name),
                             findControl<QWidget>(*this, design.decimalCaption),
                             findControl<QWidget>(*this, design.hexCaption), group.preview};
    for (std::size_t channel = 0; channel < group.bars.size(); ++channel) {
        controls << findControl<QWidget>(*this, design.columnCaptions[channel])
                 << findControl<QWidget>(*this, design.rowCaptions[channel]) << group.bars[channel]
                 << group.decimalBoxes[channel] << group.hexBoxes[channel];
    }
    return controls;
}

// Turns a point in the image view into the coordinates of their common parent, in which the
// swatches' geometry is given. With the view at 10, 5 the point 20, 30 becomes 30, 35. The result
// is null when no swatch lies there, and callers must check for it.
frmRudezavi::ColorGroup* frmRudezavi::swatchAt(QPoint inImageView)
{
    // The swatches take no input of their own: the image view beneath them hears what is meant for
    // them.
    const QPoint inBox = GraphicBox1->mapToParent(inImageView);
    for (ColorGroup& group : groups_) {
        if (group.swatch->geometry().contains(inBox))
            return &group;
    }
    return nullptr;
}

void frmRudezavi::wireContextMenus()
{
    auto* opener = contextMenus_ = new ContextMenuOpener(this);
    for (std::size_t index = 0; index < groups_.size(); ++index) {
        ColorGroup& group = groups_[index];
        // The menu is built each time it is asked for, so that its entries fit the page at that
        // moment, such as Clear Colour for a role that is set.
        const auto openColorMenu = [this, &group](QPoint) { return colorMenu(group, false); };
        // The preview's menu also chooses how the preview is seen.
        opener->attach(group.preview, [this, &group](QPoint) { return colorMenu(group, true); });
        for (QWidget* control : controlsOf(index)) {
            if (control != group.preview)
                opener->attach(control, openColorMenu);
        }
    }
    opener->attach(GraphicBox1, [this](QPoint point) -> QMenu* {
        ColorGroup* group = swatchAt(point);
        return group ? colorMenu(*group, true) : nullptr;
    });

    const auto openCodeMenu = [this](QPoint) { return codeMenu(); };
    for (QWidget* control : codeControls())
        opener->attach(control, openCodeMenu);
}

QList<QWidget*> frmRudezavi::codeControls() const
{
    QList<QWidget*> code{findControl<QWidget>(*this, QStringLiteral("cmdCopy")), lblgifformat,
                         findControl<QWidget>(*this, QStringLiteral("lblCode")),
                         findControl<QWidget>(*this, QStringLiteral("Label4"))};
    for (const ColorGroup& group : groups_)
        code << group.fragmentLabel;
    return code;
}

void frmRudezavi::wireDragAndDrop()
{
    auto* dragDrop = new DragAndDrop(
        services_,
        {.colorOf = [this](ColorRole role) { return toQColor(colorInBrowser(pageShown(), role)); },
         .dropped =
             [this](ColorRole role, const CssColorReading& color) {
                 // The role's number is used as an index, so groups_, and with it colorGroups(),
                 // must list the roles in the order of the ColorRole enum. Otherwise a dropped
                 // colour would land on another role.
                 takeColorText(groups_[static_cast<std::size_t>(role)], color, kByDrop);
             },
         .unread =
             [this](DropRead read) {
                 StatusBar1->setText(read == DropRead::TextTooLong
                                         ? QStringLiteral("The dropped text is too long to hold page colours.")
                                         : QStringLiteral("The program the drop came from did not answer."));
             }},
        this);
    for (std::size_t index = 0; index < groups_.size(); ++index) {
        // These controls stand for one role wherever the pointer is, so the point is ignored. The
        // image view below needs the point, as several swatches lie on it.
        const auto isRole = [role = groups_[index].role](QPoint) { return std::optional(role); };
        for (QWidget* control : controlsOf(index))
            dragDrop->attachTarget(control, isRole);
        // The preview is in controlsOf too, so it both gives and takes colours.
        dragDrop->attachSource(groups_[index].preview, isRole);
    }
    const auto swatchRole = [this](QPoint point) -> std::optional<ColorRole> {
        const ColorGroup* group = swatchAt(point);
        return group ? std::optional(group->role) : std::nullopt;
    };
    dragDrop->attachSource(GraphicBox1, swatchRole);
    dragDrop->attachTarget(GraphicBox1, swatchRole);

    // Page code dropped on the code preview is pasted as the code menu pastes it.
    const DragAndDrop::OtherDrop pageCode{
        DropKind::Text, [](const QMimeData& data) { return data.hasText(); },
        [this](const QMimeData& data) {
            // The string_view made from it just points at these bytes, so they are kept in a local
            // that lives until takePageText has returned.
            const QByteArray text = data.text().toUtf8();
            takePageText(readPageText(std::string_view(text.constData(), std::size_t(text.size()))),
                         QStringLiteral("The drop holds no page colours."));
        }};
    for (QWidget* control : codeControls())
        dragDrop->attachOtherDrop(control, pageCode);

    // A picture dropped anywhere on the import box fills it as Import does.
    // Whether a file is a picture is known once it is read, at the drop.
    const DragAndDrop::OtherDrop picture{
        DropKind::Picture, [](const QMimeData& data) { return data.hasImage() || data.hasUrls(); },
        [this](const QMimeData& data) {
            // Begun before the request and ended by showImported, which the answer leads to
            // whatever its outcome.
            importNotice_->begin();
            services_.GetDroppedPicture(this, data, importedSize(), [this](const ClipboardPicture& dropped) {
                showImported(dropped, QStringLiteral("The drop holds no picture."));
            });
        }};
    dragDrop->attachOtherDrop(GraphicBox1, picture);
    dragDrop->attachOtherDrop(findControl<QWidget>(*this, QStringLiteral("Graphicbox")), picture);
}

void frmRudezavi::Load()
{
    StatusBar1->setText(
        QStringLiteral("Use Scroll Bars to adjust Screen Color. Use Copy Button to paste values to Clipboard."));
    services_.CloseForm(Form::Splash);
}

// A drag step and a finished change show the same things. moveBars calls this as well, to write a
// role whose bars did not need to move.
void frmRudezavi::Change(const ColorGroup& group) { Scroll(group); }

void frmRudezavi::Scroll(const ColorGroup& group)
{
    // The three bars are read again whichever one moved, so the colour is complete even though the
    // signal says nothing about the others.
    const RoleChannels channels = channelsOnBars(group);
    const RoleDisplay display = UpdateRole(group.role, channels);
    showRoleColor(group, channels);
    for (const Channel channel : {kGreen, kBlue, kRed})
        showValue(group.decimalBoxes[channel], display.decimalTexts[channel]);
    for (const Channel channel : {kGreen, kBlue, kRed})
        showValue(group.hexBoxes[channel], display.boxTexts[channel]);
    // From here on pageShown counts the role as set. It has to come before the figures below,
    // which are worked out from the page read back from the controls.
    group.fragmentLabel->setText(QString::fromStdString(display.fragment));
    // The window follows a drag step by step; the rest is renewed once the bar settles.
    if (readabilityOpen())
        followInReadability(readabilityShown());
}

void frmRudezavi::showValue(QLineEdit* box, const std::string& value)
{
    // A box told its own text again tells screen readers of a change all the same.
    const QString text = QString::fromStdString(value);
    if (box->text() != text)
        box->setText(text);
}

// Serves three needs: keys in the name box, hints under the pointer, and clicks on Nameclick.
// Returning true keeps the event from its control; the hint branch does not, so the control still
// gets its mouse moves.
bool frmRudezavi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Enter key on the number pad comes with the keypad modifier, which must not count as
        // a modifier here.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
            // A held key asks once.
            if (!key->isAutoRepeat())
                Nameclick_Click();
            // Repeats of a held key are swallowed too, though they do not ask again.
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        if (const auto hint = hints_.constFind(watched); hint != hints_.cend())
            StatusBar1->setText(*hint);
    } else if (watched == Nameclick
               && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press is taken but does nothing yet; the release decides.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            return true;
        // Qt sends the release to the widget that was pressed, even when the pointer has left it.
        // The test of the rectangle lets the user call off a click by moving away before letting
        // go.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
            && Nameclick->rect().contains(mouse->position().toPoint())) {
            Nameclick_Click();
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void frmRudezavi::contextMenuEvent(QContextMenuEvent* event)
{
    // The frames take no pointer, so a click on a part of one that no control of the group lies
    // beneath comes to the window itself.
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The frames are direct children of the window, so their geometry and the event's position
        // use the same coordinates. If frames of two groups held the point, the earlier group
        // would win.
        for (ColorGroup& group : groups_) {
            if (std::ranges::any_of(
                    group.frames, [event](const QWidget* frame) { return frame->geometry().contains(event->pos()); })) {
                // popup returns at once, without waiting for a choice. The menu comes without the
                // colour vision choices, which belong to the preview.
                colorMenu(group, false)->popup(event->globalPos());
                return;
            }
        }
    }
    FormWindow::contextMenuEvent(event);
}

// Needs StatusBar1. The constructor sets the size before that exists, but Qt holds back the resize
// event of a hidden widget until it is shown.
void frmRudezavi::resizeEvent(QResizeEvent* event)
{
    placeStatusLine();
    FormWindow::resizeEvent(event);
}

void frmRudezavi::placeStatusLine()
{
    // The status line is the one control that follows the window's size.
    const int height = twips::toPixels(kStatusLine.place.height);
    // Full width, with its lower edge on the window's: in a window 500 pixels high, a line of 20
    // starts at 480.
    StatusBar1->setGeometry(0, this->height() - height, width(), height);
}

PageCode frmRudezavi::pageCodeShown() const
{
    // Read back from the fragment labels on purpose: the code preview holds the page code, and no
    // copy of it is kept.
    PageCode code;
    // roleFacts names the PageCode member that belongs to the role, as a pointer to member, so one
    // statement fills a different field for each group.
    for (const ColorGroup& group : groups_)
        code.*roleFacts(group.role).fragment = group.fragmentLabel->text().toStdString();
    code.graphic = lblgifformat->text().toStdString();
    return code;
}

void frmRudezavi::cmdCopy_Click()
{
    const PageCode code = pageCodeShown();
    // The form of the tag is chosen from the same code the tag is built from; cmdPrint_Click does
    // likewise, so the sheet and the copied line use the same form for the same page.
    const QString tag = QString::fromStdString(BodyTag(code, chooseTagForm(code)));
    StatusBar1->setText(tag);
    txtHTML->setText(tag);
    // The clipboard takes what the hidden box holds, on purpose: it holds the last copied tag line.
    putOnClipboard(txtHTML->text());
}

void frmRudezavi::cmdPrint_Click()
{
    const PageCode code = pageCodeShown();
    for (const std::string& line : PrintSheet(code, chooseTagForm(code)))
        services_.PrintLine(QString::fromStdString(line));
    // Neither this nor PrintLine reports back here. A failure comes through the callback given to
    // WatchPrintFailures in the constructor and is shown by showPrintFailure.
    services_.EndPrintDocument();
}

void frmRudezavi::cmdImport_Click()
{
    importNotice_->begin();
    services_.GetClipboardPicture(this, importedSize(), [this](const ClipboardPicture& picture) {
        showImported(picture, QStringLiteral("The clipboard holds no picture."));
    });
}

// The size is in device pixels, so that the copy stays sharp on a scaled screen. A view with an
// inside of 200 by 150 at a ratio of 1.5 asks for 300 by 225. The frame is left out, as the
// picture is not drawn there.
QSize frmRudezavi::importedSize() const
{
    // Shown stretched to the view; one copy at the view's size is all it keeps, however large the
    // original.
    return GraphicBox1->contentsRect().size() * GraphicBox1->devicePixelRatioF();
}

void frmRudezavi::showImported(const ClipboardPicture& picture, const QString& noPicture)
{
    // Ended first, for each outcome, so that a message set below is written after the notice is
    // over.
    importNotice_->end();
    // Without a picture the import box keeps what it showed.
    switch (picture.outcome) {
    case ClipboardPicture::Outcome::Read:
        GraphicBox1->setPixmap(QPixmap::fromImage(picture.shown));
        // The figures are taken from the pixels in the answer, not from the image put on the view.
        pictureImported(picture.pixels);
        break;
    case ClipboardPicture::Outcome::NoPicture: StatusBar1->setText(noPicture); break;
    case ClipboardPicture::Outcome::NoAnswer: StatusBar1->setText(kOwnerDidNotAnswer); break;
    }
}

// The page is read after the question has been answered, so it is the page of that moment. An
// empty answer is kept as an empty name, which is not the same as no name.
void frmRudezavi::Nameclick_Click()
{
    const QString answer = services_.AskText(QStringLiteral("Enter graphic file name(.gif or jpeg):"),
                                             QStringLiteral("Graphic file name."));
    PageColors page = pageShown();
    page.graphicName = answer.toStdString();
    undo_->change(QString::fromUtf8(kGraphicNameCaption), page);
}

void frmRudezavi::cmdHelp_Click() { services_.ShowForm(Form::frmHelp); }

void frmRudezavi::About_Click() { services_.ShowForm(Form::frmAbout); }

void frmRudezavi::cmdClose_Click() { services_.CloseForm(Form::frmRudezavi); }

QMenu* frmRudezavi::colorMenu(ColorGroup& group, bool onPreview)
{
    QList<MenuItem> items{
        {kPickFromScreen, [this, &group] { pickFromScreen(group); }},
        {kPasteColor, [this, &group] { pasteColor(group); }},
        {kCopyColor, [this, &group] { copyColor(group); }},
    };
    // The menu entry keeps a reference to the item, so readableItems() must return a list that
    // lives on after the menu is built.
    for (const ReadableItem& item : readableItems()) {
        if (item.offeredFor(group.role))
            items.append({item.text, [this, &group, &item] { makeReadable(group, item); }});
    }
    items.append({kEnterColor, [this, &group] { enterColor(group); }});
    // Clearing a role that has no colour would change nothing, so the entry is enabled by whether
    // the page has one now. The empty braces fill the place of the shortcut keys.
    items.append({kClearColor, [this, &group] { clearColor(group); }, {}, pageShown()[group.role].has_value()});
    items.append({kShowReadability, [this] { showReadability(); }});
    QMenu* menu = newContextMenu(*this, group.caption + QStringLiteral(" menu"), items);
    if (onPreview)
        addVisionChoices(*menu);
    return menu;
}

void frmRudezavi::addVisionChoices(QMenu& menu)
{
    QList<MenuChoice> choices;
    for (const ColorVision vision : kColorVisions)
        choices.append(
            {visionItem(vision), vision == previewVision_->vision(), [this, vision] { seePreviewAs(vision); }});
    addChoices(menu, *this, QStringLiteral("See Preview As"), choices);
}

QMenu* frmRudezavi::codeMenu()
{
    // Whether Undo and Redo are enabled is read as the menu is built, which happens anew at each
    // opening.
    const MenuItem items[] = {
        {QStringLiteral("Copy Tag Line"), [this] { cmdCopy_Click(); }},
        {QStringLiteral("Copy as HTML Body Tag"), [this] { copyAsHtml(); }},
        {QStringLiteral("Copy as CSS"), [this] { copyAsCss(); }},
        kMenuSeparator,
        {QStringLiteral("Paste Page Colours"), [this] { pastePageColors(); }},
        {QStringLiteral("Undo"), [this] { undo_->undo(); }, PageUndo::undoKeys(), undo_->canUndo()},
        {QStringLiteral("Redo"), [this] { undo_->redo(); }, PageUndo::redoKeys(), undo_->canRedo()},
        {kShowReadability, [this] { showReadability(); }},
    };
    return newContextMenu(*this, QStringLiteral("Code menu"), items);
}

// The common way for a picked, pasted, entered, dropped or computed colour. It hands over a whole
// page in which the other roles keep their present values, so the step concerns this role alone.
void frmRudezavi::takeColor(const ColorGroup& group, RoleChannels channels)
{
    PageColors page = pageShown();
    page[group.role] = channels;
    undo_->change(group.caption, page);
}

// Changes the look of the preview and the swatch and nothing else. The colour passes through the
// chosen colour vision on its way, while bars, boxes and fragment keep the true one, so what is
// copied or printed does not depend on the vision.
void frmRudezavi::showRoleColor(const ColorGroup& group, const std::optional<RoleChannels>& color)
{
    if (color) {
        const QColor seen = previewVision_->seen(toQColor(*color));
        setPaletteColor(group.preview, previewColorRole(group.role), seen);
        setPaletteColor(group.swatch, QPalette::Window, seen);
    } else {
        // The design's own colours are seen through the chosen vision too. They start from the
        // stored palette, so choosing one vision after another does not add up.
        group.preview->setPalette(previewVision_->seen(group.previewDesign, previewColorRole(group.role)));
        group.swatch->setPalette(previewVision_->seen(group.swatchDesign, QPalette::Window));
    }
}

void frmRudezavi::seePreviewAs(ColorVision vision)
{
    // Set first, because showRoleColor and showContrast below both ask previewVision_ how to show
    // things.
    previewVision_->see(vision);
    const PageColors page = pageShown();
    for (const ColorGroup& group : groups_)
        showRoleColor(group, page[group.role]);
    // The report alone is renewed, as it names the vision. The ratios come from the page's true
    // colours, so the bars' descriptions and the Readability window still hold.
    showContrast(readabilityShown());
    StatusBar1->setText(vision == ColorVision::Typical
                            ? QStringLiteral("The preview shows the page in typical colour vision.")
                            : QStringLiteral("The preview shows the page as seen with %1.").arg(conditionText(vision)));
}

void frmRudezavi::pickFromScreen(ColorGroup& group)
{
    const ScreenPick pick = services_.PickScreenColor();
    switch (pick.outcome) {
    case ScreenPick::Outcome::Picked: {
        const RoleChannels channels = channelsOf(pick.color);
        // Done before the status text is set, since undo_ can write to the status line as well;
        // the later text is the one that stays.
        takeColor(group, channels);
        StatusBar1->setText(
            QStringLiteral("%1 set to %2 from the screen.").arg(group.caption, colorCodeText(channels)));
        break;
    }
    case ScreenPick::Outcome::Cancelled: StatusBar1->setText(QStringLiteral("No colour picked.")); break;
    case ScreenPick::Outcome::Unavailable:
        StatusBar1->setText(QStringLiteral("Picking from the screen is not available on this desktop."));
        break;
    }
}

void frmRudezavi::pasteColor(ColorGroup& group)
{
    services_.GetClipboardText(this, [this, &group](const ClipboardText& pasted) { takePastedColor(group, pasted); });
}

// Gives the text, or reports why there is none and returns nothing. The view points into pasted
// and must not be kept after the callback that received it. An empty text still counts as read, so
// it is for the reader to find no colour in it.
std::optional<std::string_view> frmRudezavi::textRead(const ClipboardText& pasted, const QString& tooLong)
{
    switch (pasted.outcome) {
    case ClipboardText::Outcome::Read:
        return std::string_view(pasted.text.constData(), std::size_t(pasted.text.size()));
    case ClipboardText::Outcome::TooLong: StatusBar1->setText(tooLong); break;
    case ClipboardText::Outcome::NoAnswer: StatusBar1->setText(kOwnerDidNotAnswer); break;
    }
    return std::nullopt;
}

void frmRudezavi::takePastedColor(ColorGroup& group, const ClipboardText& pasted)
{
    if (const auto text = textRead(pasted, QStringLiteral("The clipboard's text is too long to hold a colour.")))
        takeColorText(group, readPastedColor(*text), kFromClipboard);
}

void frmRudezavi::enterColor(ColorGroup& group)
{
    // A role never set starts from what a browser shows for it.
    const RoleChannels shown = pageShown()[group.role].value_or(roleFacts(group.role).browserDefault);
    const std::optional<QString> entered =
        services_.EditText(QStringLiteral("Enter %1 as a style sheet writes it:").arg(group.caption),
                           QStringLiteral("Enter Colour"), colorCodeText(shown));
    // Without an entered text nothing happens: the colour and the status line stay as they are.
    if (entered)
        takeColorText(group, readPastedColor(entered->toStdString()), kEntered);
}

// A reading is either a colour or a refusal. A refusal leaves the page and the undo steps alone
// and just says why, in the words of the colour's origin.
void frmRudezavi::takeColorText(ColorGroup& group, const CssColorReading& read, const ColorTextOrigin& origin)
{
    if (const auto* color = std::get_if<CssColor>(&read)) {
        takeColor(group, color->channels);
        // The four parts are filled in together, so a percent sign in one is not taken for a place
        // marker. A pasted colour may give "Text Color set to #1E90FF from the clipboard, brought
        // into sRGB."
        StatusBar1->setText(QStringLiteral("%1 set to %2%3%4.")
                                .arg(group.caption, colorCodeText(color->channels), origin.how,
                                     color->broughtIntoSrgb ? QStringLiteral(", brought into sRGB") : QString()));
    } else if (std::get<CssColorRefusal>(read) == CssColorRefusal::Transparent) {
        StatusBar1->setText(origin.transparent);
    } else {
        StatusBar1->setText(origin.noColor);
    }
}

void frmRudezavi::clearColor(ColorGroup& group)
{
    PageColors page = pageShown();
    // An empty optional, not black: showPage answers it with clearRole, which empties the fragment
    // as well.
    page[group.role].reset();
    undo_->change(group.caption, page);
    StatusBar1->setText(QStringLiteral("%1 cleared.").arg(group.caption));
}

// An unset role still has something to copy, the colour a browser would use. The status says so,
// as the code alone would look like the page's own choice.
void frmRudezavi::copyColor(const ColorGroup& group)
{
    const PageColors page = pageShown();
    const QString color = colorCodeText(colorInBrowser(page, group.role));
    putOnClipboard(color);
    if (page[group.role])
        StatusBar1->setText(QStringLiteral("%1 copied.").arg(color));
    else
        StatusBar1->setText(
            QStringLiteral("%1 copied: a browser's default, as %2 is not set.").arg(color, group.caption));
}

void frmRudezavi::makeReadable(const ColorGroup& group, const ReadableItem& item)
{
    // The item decides by itself and may find no colour to give. Then the page stays as it is, but
    // the status is still shown, to tell the user why nothing moved.
    const ReadableOutcome outcome = item.outcome(pageShown(), group.role, group.caption, picture());
    if (outcome.color)
        takeColor(group, *outcome.color);
    StatusBar1->setText(outcome.status);
}

void frmRudezavi::putOnClipboard(const QString& text)
{
    services_.ClearClipboard();
    services_.SetClipboardText(text);
}

// Builds the tag from the colours and the name, whereas cmdCopy_Click joins the fragments shown.
// It also leaves txtHTML alone, which keeps the last line copied by the Copy button.
void frmRudezavi::copyAsHtml()
{
    const QString tag = QString::fromStdString(htmlBodyTag(pageShown()));
    putOnClipboard(tag);
    StatusBar1->setText(tag);
}

void frmRudezavi::copyAsCss()
{
    const QString css = QString::fromStdString(pageCss(pageShown()));
    // Returns before the clipboard is cleared, so what the user had copied earlier is still there.
    if (css.isEmpty()) {
        StatusBar1->setText(QStringLiteral("No colour or graphic name is set yet: there is no CSS to copy."));
        return;
    }
    putOnClipboard(css);
    StatusBar1->setText(QStringLiteral("CSS for the page's colours copied."));
}

void frmRudezavi::pastePageColors()
{
    services_.GetClipboardText(this, [this](const ClipboardText& pasted) {
        if (const auto text =
                textRead(pasted, QStringLiteral("The clipboard's text is too long to hold page colours.")))
            takePageText(readPageText(*text), QStringLiteral("The clipboard holds no page colours."));
    });
}

// Shared by paste and drop, which differ in the text for finding nothing. That case returns early,
// so no step without effect reaches undo_.
void frmRudezavi::takePageText(const PageText& pasted, const QString& noPage)
{
    if (pasted.givesNothing()) {
        StatusBar1->setText(noPage);
        return;
    }
    // The pasted text is laid over the present page and handed over as one change, however many
    // colours it brings.
    undo_->change(kPageColorsSubject, withPageText(pageShown(), pasted));
    StatusBar1->setText(QString::fromStdString(pastedPageReport(pasted)));
}

void frmRudezavi::showPrintFailure(PrintFailure failure)
{
    switch (failure) {
    case PrintFailure::NoPrinter:
        StatusBar1->setText(QStringLiteral("Nothing was printed: no printer is set up."));
        break;
    case PrintFailure::Refused:
        StatusBar1->setText(QStringLiteral("Nothing was printed: the printer refused the job."));
        break;
    case PrintFailure::Interrupted:
        StatusBar1->setText(QStringLiteral("Nothing was printed: the printer stopped taking the job."));
        break;
    }
}

}  // namespace tintwell
