/*
 * Turns a form's table row into a fixed-width record. PreparaPlano reduces the layout to the
 * format code, letter and width of each field. Monta_CHAVE_KVB builds the key from the form, a
 * discriminator and the identity. Monta_REG_KVB appends the prefix and each formatted field,
 * reading table columns upward from priCpoTabela.
 */
#include "decfile/registro_ficha.hpp"

#include "decfile/formato_campo.hpp"
#include "decfile/texto_campo.hpp"

#include <fmt/format.h>

namespace velt {

namespace {

enum class Discriminador { Zeros, Mes, Sequencia, MesSequencia, Nenhum };

// The five-character key part each form uses: zeros, month, sequence or month plus sequence. Any
// other form gets no key.
Discriminador discriminador(const std::string& f) {
    if (f == "01" || f == "02" || f == "03" || f == "04" || f == "07") return Discriminador::Zeros;
    if (EhFichaSimples(f) || f == "10" || f == "80A" || f == "80B") return Discriminador::Mes;
    if (f == "05" || f == "06") return Discriminador::Sequencia;
    if (f == "08" || f == "09") return Discriminador::MesSequencia;
    return Discriminador::Nenhum;
}

// A missing month column gives "00". An integer from 0 to 99 is written as two digits, and any
// other value as zero-filled text.
std::string mes(const ValoresLinha& l) {
    const int i = l.colunaMes;
    if (i < 0 || static_cast<size_t>(i) >= l.valores.size()) return "00";
    const Valor& v = l.valores[static_cast<size_t>(i)];
    if (const auto* n = std::get_if<int64_t>(&v); n && *n >= 0 && *n < 100)
        return {static_cast<char>('0' + *n / 10), static_cast<char>('0' + *n % 10)};
    return CampoZeros(textoDe(v), 2);
}

}  // namespace

PlanoFicha PreparaPlano(const std::string& ficha, const std::vector<CampoLayout>& layout) {
    PlanoFicha p;
    p.ficha = ficha;
    if (layout.empty()) return p;
    p.priCpoTabela = layout.front().nuPriCpoTabela;
    p.ultCpoTabela = layout.front().nuUltCpoTabela;
    bool achou = false;
    for (const CampoLayout& c : layout) {
        // Layout entries before the first whose order equals nuPriCpoLayout are skipped; all later
        // ones are kept.
        if (!achou && c.nuOrdemLayout != c.nuPriCpoLayout) continue;
        achou = true;
        p.campos.push_back({CodigoFormato(c.coFormato[0]), c.coFormato[0], c.nuTamanho});
    }
    return p;
}

// 'R', the form's first two characters, the discriminator, then the identity. Form "08", month 3
// and number 2 give "R08" + "03002". A form with no discriminator gives an empty key.
std::string Monta_CHAVE_KVB(const std::string& ficha, const ValoresLinha& linha, int numero,
                            const IdentidadeRegistro& id) {
    std::string d;
    switch (discriminador(ficha)) {
        case Discriminador::Zeros: d = "00000"; break;
        case Discriminador::Mes: d = mes(linha) + "000"; break;
        case Discriminador::Sequencia: d = fmt::format("00{:03d}", numero); break;
        case Discriminador::MesSequencia: d = mes(linha) + fmt::format("{:03d}", numero); break;
        case Discriminador::Nenhum: return {};
    }
    std::string k;
    k.reserve(24);
    k += 'R';
    k += ficha.substr(0, 2);
    k += d;
    k += id.cnpj;
    k += id.situacao;
    k += id.retificadora;
    return k;
}

std::string Monta_REG_KVB(const PlanoFicha& plano, const ValoresLinha& linha, const std::string& prefixo, int numero,
                          const IdentidadeRegistro& id, const AvisoSemTratamento& semTratamento) {
    std::string reg = Monta_CHAVE_KVB(plano.ficha, linha, numero, id);
    reg.reserve(256);
    reg += prefixo;
    const auto& valores = linha.valores;
    static const Valor nulo;
    const Valor* valor = &nulo;
    int pos = plano.priCpoTabela;
    const bool excecao04 = plano.ficha == "04", excecao09 = plano.ficha == "09";
    for (const CampoPlano& c : plano.campos) {
        // Fields with format code 0 write nothing and do not advance the table column.
        if (c.codigo == 0) continue;
        // Only columns from priCpoTabela to ultCpoTabela that exist in the row are read.
        if (pos <= plano.ultCpoTabela && pos >= 0 && static_cast<size_t>(pos) < valores.size())
            valor = &valores[static_cast<size_t>(pos)];
        // Column 2 of form 04 and column 5 of form 09 are formatted as exceptions.
        const bool excecao = (excecao04 && pos == 2) || (excecao09 && pos == 5);
        CampoFormatado f = FormataCampoKVB(c.codigo, *valor, c.largura, excecao);
        // Columns the formatter did not handle are reported to the callback when one is given.
        if (!f.tratado && semTratamento) semTratamento(pos);
        reg += f.texto;
        ++pos;
    }
    return reg;
}

}  // namespace velt
