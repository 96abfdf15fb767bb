#pragma once
// Pieces shared by the computations of forms 04A and 04B.
#include "base/moeda.hpp"

#include <optional>
#include <string>

namespace velt {

class ContextoCalculo;
struct ModeloFicha;
struct PerfilDeclaracao;

// The column being computed.
struct ColunaSimples {
    ContextoCalculo& ctx;
    ModeloFicha& m;
    int coluna;
    int mes;

    ColunaSimples(ContextoCalculo& c, ModeloFicha& mf, int col);
    const PerfilDeclaracao& perfil() const;
    bool primeira() const;
    // Line `item` in this column (or the previous one; 0 in the first column).
    Moeda linha(int item) const;
    Moeda anterior(int item) const;
    bool vazia(int item) const;
    const std::string& texto(int item) const;
    // The cell of `item` becomes 0 formatted with its display mask.
    void zera(int item);
};

// The part of the month's revenue in the band lo..hi (no upper bound: nullopt),
// with A the accumulated revenue and P the previous column's.
Moeda ParcelaDaFaixa(Moeda A, Moeda P, Moeda lo, std::optional<Moeda> hi);

// Bands of revenue: micro, convênio, small and excess.
enum class Faixa { Micro, Convenio, Pequena, Excesso };
Moeda ReceitaDaFaixa(const ColunaSimples& c, Faixa f, Moeda A, Moeda P);

// A rate line: nothing when its base line is empty or 0 (rate 0, marker in the
// transport memory), else CalculaPercentual; the result is kept as the month's rate.
struct ParametrosTaxa {
    int codigo, itemBase;
    const char* coluna;  // "PE_ME" / "PE_EPP"
    Moeda majoracao;
    Fator fatorIPI, fatorICMS, fatorISS;
    std::string limiteICMS, limiteISS;
};
Moeda LinhaPercentual(ColunaSimples& c, const ParametrosTaxa& p);

// Tax line: base × the rate line's cell / 100 (a rate typed over is used as typed).
Moeda LinhaImposto(const ColunaSimples& c, int itemBase, int itemTaxa);

// f and g of a convênio limit flag: 1.2 and "0" when the flag is "1", else 1 and "1".
Fator FatorLimite(const std::string& indicadorLimite);
std::string IndicadorLimite(const std::string& indicadorLimite);

}  // namespace velt
