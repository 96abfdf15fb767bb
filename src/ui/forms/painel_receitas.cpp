/*
 * Draws the revenue chart from a SerieReceitas. mostra first drops every series and axis of the
 * previous call. It then builds a category axis of month names and a value axis up to the series'
 * ceiling, and adds the monthly bars, the accumulated line, a dashed line for each limit and the
 * crossing marks, all attached to the same two axes. The text label below gets the core's
 * sentences from LegendasDoGrafico. Whether the chart is shown is kept as a program preference,
 * true when never stored.
 */
#include "forms/painel_receitas.hpp"
#include "comum/controles.hpp"
#include "comum/preferencias.hpp"

#include "base/formato_br.hpp"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

const QColor kReceita(70, 130, 200);
const QColor kAcumulada(0, 0, 128);
const QColor kCruzamento(200, 0, 0);
// Limit line colours by the limit's position; the fourth and later limits reuse the last colour
// through the std::min with 2.
const QColor kLimites[] = {QColor(0, 140, 0), QColor(200, 120, 0), QColor(160, 0, 0)};


}  // namespace

bool GraficoReceitasVisivel(const Programa& p) { return Preferencia(p, kPrefGraficoReceitas, true).toBool(); }
void DefineGraficoReceitasVisivel(const Programa& p, bool sim) { GuardaPreferencia(p, kPrefGraficoReceitas, sim); }

PainelReceitas::PainelReceitas(std::vector<std::string> nomesMeses, QWidget* pai)
    : QWidget(pai), meses_(std::move(nomesMeses)) {
    setObjectName("graficoReceitas");
    setAccessibleName(QStringLiteral("Gráfico de receitas"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    vista_ = new QChartView(new QChart, this);
    vista_->setObjectName("vistaGraficoReceitas");
    vista_->setAccessibleName(QStringLiteral("Receita bruta acumulada e limites de receita"));
    vista_->setRenderHint(QPainter::Antialiasing);
    vista_->setMinimumSize(320, 260);
    vista_->chart()->setTitle(QStringLiteral("Receita Bruta Acumulada e Limites de Receita"));
    vista_->chart()->legend()->setAlignment(Qt::AlignBottom);
    vista_->chart()->setMargins(QMargins(4, 4, 4, 4));
    l->addWidget(vista_, 1);
    legenda_ = new QLabel(this);
    legenda_->setObjectName("lblGraficoReceitas");
    legenda_->setWordWrap(true);
    l->addWidget(legenda_);
}

void PainelReceitas::mostra(const SerieReceitas& s) {
    // The series is kept so serie() returns what is drawn.
    serie_ = s;
    QChart* c = vista_->chart();
    // removeAllSeries deletes the series. removeAxis only releases the chart's ownership, hence
    // the explicit delete. axes() returns a copy of the list, so removing inside the loop is
    // sound.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    QStringList categorias;
    // Month numbers index meses_, and each label is the name's first three letters. A number
    // outside the names shows as the number itself: with twelve names, month 12 shows "12".
    for (int mes : s.meses)
        categorias << (mes >= 0 && mes < static_cast<int>(meses_.size()) ? q(meses_[static_cast<size_t>(mes)]).left(3)
                                                                          : QString::number(mes));
    auto* eixoX = new QBarCategoryAxis;
    eixoX->append(categorias);
    // amounts on the value axis in the Brazilian way ("2.500.000")
    auto* eixoY = new QCategoryAxis;
    // The axis runs from 0 to teto. The five labels sit at passo times 1 to 5, with thousands
    // dots: passo 500000 gives 500.000 up to 2.500.000.
    eixoY->setRange(0, s.teto.paraDouble());
    eixoY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    eixoY->setStartValue(0);
    eixoY->append(QStringLiteral("0"), 0);
    for (int k = 1; k <= 5; ++k) {
        Moeda v = s.passo;
        v *= k;
        eixoY->append(q(Formata(v, "###,###,###,##0")), v.paraDouble());
    }
    c->addAxis(eixoX, Qt::AlignBottom);
    c->addAxis(eixoY, Qt::AlignLeft);
    // Each series is added to the chart before attachAxis, as Qt requires. All share the same two
    // axes, so bars, line and marks line up by month position.
    auto prende = [&](QAbstractSeries* serie) {
        c->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
    };

    auto* barras = new QBarSeries;
    auto* mensal = new QBarSet(QStringLiteral("Mês"));
    mensal->setColor(kReceita);
    for (Moeda v : s.receitaMes) *mensal << v.paraDouble();
    barras->append(mensal);
    prende(barras);

    auto* acumulada = new QLineSeries;
    acumulada->setName(QStringLiteral("Acumulada"));
    acumulada->setPen(QPen(kAcumulada, 2.5));
    acumulada->setPointsVisible(true);
    // x is the position i, which the bar category axis places on the i-th month's category.
    for (size_t i = 0; i < s.acumulada.size(); ++i) acumulada->append(static_cast<double>(i), s.acumulada[i].paraDouble());
    prende(acumulada);

    // fim is the last month's position, 0 when there are no months. The limit lines run from -0.5
    // to fim + 0.5 to span the whole first and last bars: with 12 months, from -0.5 to 11.5.
    const double fim = std::max<double>(0.0, static_cast<double>(s.meses.size()) - 1);
    auto* cruzamentos = new QScatterSeries;
    cruzamentos->setName(QStringLiteral("Limite ultrapassado"));
    cruzamentos->setColor(kCruzamento);
    cruzamentos->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    cruzamentos->setMarkerSize(13);
    for (size_t k = 0; k < s.limites.size(); ++k) {
        const auto& lim = s.limites[k];
        auto* linha = new QLineSeries;
        linha->setName(q(lim.nome));
        linha->setPen(QPen(kLimites[std::min<size_t>(k, 2)], 1.8, Qt::DashLine));
        linha->append(-0.5, lim.valor.paraDouble());
        linha->append(fim + 0.5, lim.valor.paraDouble());
        prende(linha);
        // A mark goes on each month whose number equals the limit's mesCruzamento, at that month's
        // accumulated value. A crossing month not among s.meses gets no mark.
        for (size_t i = 0; i < s.meses.size(); ++i)
            if (s.meses[i] == lim.mesCruzamento) cruzamentos->append(static_cast<double>(i), s.acumulada[i].paraDouble());
    }
    prende(cruzamentos);
    // the legend below the chart names the month of each mark
    for (QLegendMarker* m : c->legend()->markers(cruzamentos)) m->setVisible(false);

    QStringList frases;
    // The label shows the sentences one per line; the accessible name joins them with ". " so a
    // screen reader reads them as separate sentences.
    for (const auto& f : LegendasDoGrafico(s, meses_)) frases << q(f);
    legenda_->setText(frases.join('\n'));
    legenda_->setAccessibleName(frases.join(". "));
}

}  // namespace velt::ui
