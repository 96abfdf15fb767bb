#pragma once
// The revenue chart beside forms 04A and 04B: the month's revenue as bars, the
// accumulated revenue as a line, each limit of the declaration as a dashed
// line, and a mark on the month that passes a limit; the sentences of the
// legend below. The series are the core's (SerieDeReceitas).
// moc cannot read the standard library's concepts that the core's amount type pulls in.
#ifndef Q_MOC_RUN
#include "forms/grafico_receitas.hpp"
#endif

#include <QWidget>

#include <string>
#include <vector>

class QChart;
class QChartView;
class QLabel;

namespace velt {
struct Programa;
}

namespace velt::ui {

class PainelReceitas : public QWidget {
    Q_OBJECT
public:
    explicit PainelReceitas(std::vector<std::string> nomesMeses, QWidget* pai = nullptr);

    void mostra(const SerieReceitas& serie);
    const SerieReceitas& serie() const { return serie_; }
    QChartView* vista() const { return vista_; }
    QLabel* legenda() const { return legenda_; }

private:
    std::vector<std::string> meses_;
    SerieReceitas serie_;
    QChartView* vista_;
    QLabel* legenda_;
};

// Whether the chart is shown below the forms (the user's choice, kept between
// runs; shown at first). The current form's printing follows it.
bool GraficoReceitasVisivel(const Programa& p);
void DefineGraficoReceitasVisivel(const Programa& p, bool sim);

}  // namespace velt::ui
