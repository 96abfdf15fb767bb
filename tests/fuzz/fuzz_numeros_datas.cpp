// The Brazilian number and date readers and writers, the document validators
// and the masks. A number read back from its own formatting must be the same.
#include "base/formato_br.hpp"
#include "base/moeda.hpp"
#include "base/validacao.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace velt;

// The first line is the value and the rest of the input is the format pattern. Every reader,
// writer, mask and validator gets both, and only the number round trip is checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(dados), n);
    const std::size_t corte = texto.find('\n');
    const std::string_view valor = texto.substr(0, corte);
    // With no newline, the pattern is empty.
    const std::string_view padrao = corte == std::string_view::npos ? std::string_view() : texto.substr(corte + 1);

    // A number that parses must read back to the same amount after being written with four
    // decimals; if it does not, the reader and the writer disagree.
    if (const auto m = LeNumeroBR(valor)) {
        const std::string escrito = Formata(*m, "#,##0.0000");
        const auto relido = LeNumeroBR(escrito);
        if (!relido || *relido != *m) {
            std::fprintf(stderr, "FALHA: '%s' relido diferente\n", escrito.c_str());
            std::abort();
        }
        Formata(*m, padrao);
    }
    Moeda::deTextoPonto(valor);
    FormataTexto(valor, padrao);
    FormataMascara(valor, padrao);
    // The comma operator only chains the calls; every result is discarded.
    MascaraData(padrao), MascaraPercentual(padrao), MascaraTexto(padrao);
    if (const auto d = DataDeTela(valor)) DataParaTela(*d);
    DataParaTela(valor);
    ValidaData(valor), DataValida(valor), ValidaDiaMes(valor), ComparaDatas(valor, padrao);
    ValidaDataExclusao(valor, "2008");
    ValidaCNPJ(valor), CNPJValido(valor), ValidaCPF(valor), CPFValido(valor);
    TipoConteudo(valor), NumeroInvalido(valor, static_cast<int>(n % 10));
    NumeroProcessoInvalido(valor);
    CriticaNumeroProcesso(valor, n % 2 ? "1" : "2", padrao);
    ValidaReciboRetificadora(valor);
    // Only a ten-character prefix is passed here, so shorter values are skipped.
    if (valor.size() >= 10) NumeroReciboRetificacao(valor.substr(0, 10));
    TextoSimNao(valor);
    return 0;
}
