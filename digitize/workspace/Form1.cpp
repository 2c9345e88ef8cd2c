#include "Form1.h"

#include "WindowLayout.h"

#include "digitize/files/ContactLink.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using platform::pixelsToTwipsX;
using platform::pixelsToTwipsY;
using platform::twipsRect;
using platform::twipsToPixelsX;
using platform::twipsToPixelsY;

namespace {

// The version numbers are given to the compiler as written in the version
// resource ("01", "0025"); as C++ literals they would read as octal, so
// they are taken as text and read in decimal.
#define DIGITIZE_TEXT_(x) #x
#define DIGITIZE_TEXT(x) DIGITIZE_TEXT_(x)

QString versionPart(const char* digits)
{
    return QString::number(QByteArray(digits).toInt(nullptr, 10));
}

// Twips.
constexpr double kArrowSize = 375;
constexpr double kPointGridRows = 250;
constexpr double kPointGridCols = 5;
constexpr double kTabLeft = 120;
constexpr double kTabTop = 120;
// Frame line between the tab strip and a page.
constexpr int kPageFramePixels = 2;

enum class Arrow { Up, Down, Left, Right };

// A 16 x 16 red triangle on grey.
QIcon arrowIcon(Arrow arrow)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(192, 192, 192));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    QPolygonF triangle;
    switch (arrow) {
    case Arrow::Up: triangle << QPointF(8, 2) << QPointF(14, 13) << QPointF(2, 13); break;
    case Arrow::Down: triangle << QPointF(2, 3) << QPointF(14, 3) << QPointF(8, 14); break;
    case Arrow::Left: triangle << QPointF(2, 8) << QPointF(13, 2) << QPointF(13, 14); break;
    case Arrow::Right: triangle << QPointF(3, 2) << QPointF(14, 8) << QPointF(3, 14); break;
    }
    painter.drawPolygon(triangle);
    return QIcon(pixmap);
}

QToolButton* arrowButton(QWidget* parent, Arrow arrow)
{
    auto* button = new QToolButton(parent);
    button->setIcon(arrowIcon(arrow));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(false);
    return button;
}

void resizeTwips(QWidget* widget, std::optional<double> width, std::optional<double> height)
{
    if (width)
        widget->resize(twipsToPixelsX(*width), widget->height());
    if (height)
        widget->resize(widget->width(), twipsToPixelsY(*height));
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    App_Path = QCoreApplication::applicationDirPath();
    createControls();
    connectSignals();
    resize(twipsToPixelsX(18180), twipsToPixelsY(11895));
}

Form1::~Form1() = default;

// ---------------------------------------------------------------------------
// Controls

void Form1::createControls()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(twipsRect(kTabLeft, kTabTop, 17500, 11200));
    auto* mapPage = new QWidget;
    auto* parametersPage = new QWidget;
    auto* infosPage = new QWidget;
    SSTab1->addTab(mapPage, QStringLiteral("Map"));
    SSTab1->addTab(parametersPage, QStringLiteral("Parameters"));
    SSTab1->addTab(infosPage, QStringLiteral("Infos"));
    createMapTab(mapPage);
    createParametersTab(parametersPage);
    createInfosTab(infosPage);
}

void Form1::createMapTab(QWidget* page)
{
    // The arrows and bars sit above the viewport, so this page is laid out
    // from its own top edge, raised just enough for the viewport, whose
    // height follows the tab control's, to end inside the page.
    const int raise = std::max(0, SSTab1->tabBar()->sizeHint().height() + kPageFramePixels - twipsToPixelsY(300));
    auto place = [raise](QWidget* w, double x, double y, double width, double height) {
        w->setGeometry(twipsRect(x, y, width, height).translated(0, -raise));
    };
    Picture2 = new QWidget(page);
    place(Picture2, 720, 1200, 5865, 5625);
    Picture2->setAutoFillBackground(true);
    Picture1 = new MapPicture(Picture2);
    Picture1->move(0, 0);

    HScroll1 = new QScrollBar(Qt::Horizontal, page);
    place(HScroll1, 720, 960, 5865, 255);
    VScroll1 = new QScrollBar(Qt::Vertical, page);
    place(VScroll1, 480, 1200, 300, 5625);
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(10);
    }

    Picture3 = arrowButton(page, Arrow::Up);
    Picture4 = arrowButton(page, Arrow::Down);
    Picture5 = arrowButton(page, Arrow::Left);
    Picture6 = arrowButton(page, Arrow::Right);
    place(Picture3, 1440, 120, kArrowSize, kArrowSize);
    place(Picture4, 1440, 540, kArrowSize, kArrowSize);
    place(Picture5, 960, 360, kArrowSize, kArrowSize);
    place(Picture6, 1920, 360, kArrowSize, kArrowSize);
}

void Form1::createParametersTab(QWidget* page)
{
    auto lineEdit = [page](const QString& text) {
        auto* edit = new QLineEdit(text, page);
        return edit;
    };
    auto button = [](QWidget* parent, const QString& caption) { return new QPushButton(caption, parent); };

    // Map, XY file and information file names.
    Command1 = button(page, QStringLiteral("Map selection"));
    Text1 = lineEdit(QString());
    Command2 = button(page, QStringLiteral("XY File name"));
    Text6 = lineEdit(QString());
    Label3 = new QLabel(QStringLiteral("Info file"), page);
    Text8 = lineEdit(QString());
    Text8->setToolTip(QStringLiteral("All parameters are saved in the texte file"));
    placeOnTab(Command1, 840, 600, 1800, 375);
    placeOnTab(Text1, 2760, 630, 8280, 315);
    placeOnTab(Command2, 840, 1080, 1800, 375);
    placeOnTab(Text6, 2760, 1110, 8280, 315);
    placeOnTab(Label3, 840, 1590, 1800, 255);
    placeOnTab(Text8, 2760, 1560, 8280, 315);

    // Command buttons.
    Frame2 = new QGroupBox(page);
    placeOnTab(Frame2, 11280, 720, 4935, 1455);
    Command5 = button(Frame2, QStringLiteral("Quit VADIREVI"));
    Command7 = button(Frame2, digitizefiles::ContactCaption());
    Command3 = button(Frame2, QStringLiteral("Save XY File"));
    Command4 = button(Frame2, QStringLiteral("Coordinates Transform"));
    Command5->setGeometry(twipsRect(120, 180, 2280, 495));
    Command7->setGeometry(twipsRect(2520, 180, 2280, 495));
    Command3->setGeometry(twipsRect(120, 780, 2280, 495));
    Command4->setGeometry(twipsRect(2520, 780, 2280, 495));
    Command3->setEnabled(false);

    // Edges around the preview.
    Text2 = lineEdit(QStringLiteral("10000"));
    Text3 = lineEdit(QStringLiteral("15000"));
    Text4 = lineEdit(QStringLiteral("30000"));
    Text5 = lineEdit(QStringLiteral("25000"));
    Label1 = new QLabel(QStringLiteral("X Coord. NORTH"), page);
    Label2 = new QLabel(QStringLiteral("Y Coord. EAST"), page);
    Label1->setAlignment(Qt::AlignCenter);
    placeOnTab(Text2, 840, 2040, 1800, 315);
    placeOnTab(Text3, 8520, 2040, 1800, 315);
    placeOnTab(Label1, 3720, 2040, 3600, 315);
    placeOnTab(Text4, 9720, 2520, 1800, 315);
    placeOnTab(Text5, 9720, 9000, 1800, 315);
    placeOnTab(Label2, 9720, 5040, 1800, 315);

    Image1 = new MapPreview(page);
    placeOnTab(Image1, 840, 2520, 8805, 6915);

    XY_Grid = new platform::PointGrid(page);
    placeOnTab(XY_Grid, 11640, 2520, 4575, 7095);
    XY_Grid->SetRows(kPointGridRows);
    XY_Grid->SetCols(kPointGridCols);
    XY_Grid->SetColWidth(0, 700);
    XY_Grid->SetColWidth(1, 500);
    XY_Grid->SetColWidth(2, 1200);
    XY_Grid->SetColWidth(3, 500);
    XY_Grid->SetColWidth(4, 1200);

    // Coordinate type.
    Frame1 = new QGroupBox(QStringLiteral("Coordinate type"), page);
    placeOnTab(Frame1, 840, 9600, 5655, 1455);
    Option1 = new QRadioButton(QStringLiteral("Meters, UTM (Integer values)"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Deg:Min:Sec (Separator colon :)"), Frame1);
    Option3 = new QRadioButton(QStringLiteral("Degree and decimals (6 decimals)"), Frame1);
    Option1->setGeometry(twipsRect(240, 300, 5200, 315));
    Option2->setGeometry(twipsRect(240, 660, 5200, 315));
    Option3->setGeometry(twipsRect(240, 1020, 5200, 315));
    m_optionGroup = new QButtonGroup(this);
    m_optionGroup->addButton(Option1, 1);
    m_optionGroup->addButton(Option2, 2);
    m_optionGroup->addButton(Option3, 3);
    Option1->setChecked(true);

    // Angle calculator.
    Command6 = button(page, QStringLiteral("Decimal degree to deg. Min. Sec"));
    Command8 = button(page, QStringLiteral("Deg. Min. Sec to decimal degree"));
    Text7 = lineEdit(QStringLiteral("11.36334"));
    Text9 = lineEdit(QStringLiteral("OutPut"));
    placeOnTab(Command6, 6720, 9720, 3360, 375);
    placeOnTab(Command8, 6720, 10260, 3360, 375);
    placeOnTab(Text7, 10200, 9750, 1800, 315);
    placeOnTab(Text9, 10200, 10290, 1800, 315);
}

void Form1::createInfosTab(QWidget* page)
{
    RichTextBox1 = new platform::RichTextBox(page);
    placeOnTab(RichTextBox1, 480, 720, 16000, 9000);
}

void Form1::placeOnTab(QWidget* control, double x, double y, double width, double height)
{
    const int strip = SSTab1->tabBar()->sizeHint().height();
    QRect r = twipsRect(x, y, width, height);
    r.translate(0, -strip);
    control->setGeometry(r);
}

void Form1::connectSignals()
{
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    // Map view.
    connect(Picture1, &MapPicture::mouseDown, this,
            [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); });
    connect(Picture1, &MapPicture::mouseMove, this,
            [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); });
    connect(Image1, &MapPreview::mouseMove, this,
            [this](int b, int s, double x, double y) { Image1_MouseMove(b, s, x, y); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this] { VScroll1_Scroll(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this] { HScroll1_Scroll(); });
    connect(Picture3, &QToolButton::clicked, this, [this] { Picture3_Click(); });
    connect(Picture4, &QToolButton::clicked, this, [this] { Picture4_Click(); });
    connect(Picture5, &QToolButton::clicked, this, [this] { Picture5_Click(); });
    connect(Picture6, &QToolButton::clicked, this, [this] { Picture6_Click(); });

    // Point table.
    connect(XY_Grid, &platform::PointGrid::mouseDown, this,
            [this](int button, int, double, double) { XY_Grid_RightClick(button); });

    // Commands.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });

    // Edge fields: every key press goes through the edge-field filter.
    for (QLineEdit* field : {Text2, Text3, Text4, Text5})
        field->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* field : {Text2, Text3, Text4, Text5})
            if (watched == field)
                return EdgeField_KeyEvent(field, static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::SetOption(QRadioButton* option, bool selected)
{
    if (selected) {
        m_optionGroup->setExclusive(true);
        option->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button; clearing needs the
    // exclusivity off for a moment.
    m_optionGroup->setExclusive(false);
    option->setChecked(false);
    m_optionGroup->setExclusive(true);
}

// ---------------------------------------------------------------------------
// Start-up, layout, quit, manual, grid

void Form1::Form_Load(const QString& startMap)
{
    setWindowTitle(QStringLiteral(" VADIREVI  Version %1.%2.%3")
                       .arg(versionPart(DIGITIZE_TEXT(DIGITIZE_VERSION_MAJOR)),
                            versionPart(DIGITIZE_TEXT(DIGITIZE_VERSION_MINOR)),
                            versionPart(DIGITIZE_TEXT(DIGITIZE_VERSION_REVISION))));
    Picture1->move(0, 0);
    XY_Grid->SetTextMatrix(0, 2, QStringLiteral(" X coord"));
    XY_Grid->SetTextMatrix(0, 4, QStringLiteral(" Y coord"));
    show();
    Point_Number = 1;
    QString Fichier = startMap;
    Select_File(Fichier);
}

double Form1::WindowWidthTwips() const { return pixelsToTwipsX(frameGeometry().width()); }
double Form1::WindowHeightTwips() const { return pixelsToTwipsY(frameGeometry().height()); }

void Form1::SetWindowSizeTwips(double width, double height)
{
    // The outer size includes the window frame; resize() sets the inner one.
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height();
    resize(twipsToPixelsX(width) - frameW, twipsToPixelsY(height) - frameH);
}

void Form1::Form_Resize()
{
    // Setting the window's size below raises this handler again; the
    // rules then run once more here on the new size.
    if (m_inResize)
        return;
    m_inResize = true;
    for (int pass = 0; pass < 3; ++pass) {
        const double W = WindowWidthTwips();
        const double H = WindowHeightTwips();
        windowlayout::Current current{pixelsToTwipsX(SSTab1->width()), pixelsToTwipsY(SSTab1->height()),
                                      pixelsToTwipsX(Picture2->width()), pixelsToTwipsY(Picture2->height())};
        const windowlayout::Sizes s = windowlayout::Compute(W, H, current);
        resizeTwips(SSTab1, s.tabWidth, s.tabHeight);
        resizeTwips(RichTextBox1, s.manualWidth, s.manualHeight);
        resizeTwips(Picture2, s.viewportWidth, s.viewportHeight);
        resizeTwips(VScroll1, std::nullopt, s.vScrollHeight);
        resizeTwips(HScroll1, s.hScrollWidth, std::nullopt);

        const double newW = s.windowWidth.value_or(W);
        const double newH = s.windowHeight.value_or(H);
        if (twipsToPixelsX(newW) == twipsToPixelsX(W) && twipsToPixelsY(newH) == twipsToPixelsY(H))
            break;
        SetWindowSizeTwips(newW, newH);
    }
    m_inResize = false;
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Form1::Command5_Click()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->close();
    QCoreApplication::quit();
}

void Form1::SSTab1_Click()
{
    if (SSTab1->tabText(SSTab1->currentIndex()) != QLatin1String("Infos"))
        return;
    RichTextBox1->LoadFile(App_Path + QStringLiteral("/manual/digitize.rtf"));
}

void Form1::XY_Grid_RightClick(int button)
{
    if (button != 2)
        return;
    const int r = XY_Grid->Row();
    if (r < 1 || r >= Point_Number)
        return;
    Remove_Row(r);
}
