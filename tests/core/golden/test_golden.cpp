// Golden declarations: each tests/golden/<case>/entrada.txt is imported into an
// empty program folder and written for delivery, as `velt2008-cli importar` and
// `gravar` do; the file must equal the .DEC kept beside it byte for byte, and the
// values listed in the case's esperado.txt must be the ones the forms show.
// VELT_GOLDEN_GERA=1 writes the .DEC files again.
#include "esperado_golden.hpp"

#include "apoio_testes.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "calc/contexto.hpp"
#include "decfile/confirma_gravacao.hpp"
#include "decfile/destino.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/exibicao.hpp"
#include "forms/fichas_lista.hpp"
#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

fs::path raizGolden() { return fs::path(VELT_FONTE_DIR) / "tests" / "golden"; }

// A case is any subfolder holding entrada.txt; other folders are skipped. Sorting fixes the order
// and names of the tests, since directory_iterator promises no order.
std::vector<std::string> casosGolden() {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(raizGolden()))
        if (e.is_directory() && fs::exists(e.path() / "entrada.txt")) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

std::string leBytes(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the exact value "1" turns generation on; unset, "0" or "true" leave the test comparing.
bool gerando() {
    const char* g = std::getenv("VELT_GOLDEN_GERA");
    return g && std::string(g) == "1";
}

std::vector<std::string> linhasDe(const std::string& bytes) {
    std::vector<std::string> v;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The first lines that differ, for the failure message.
std::string diferencas(const std::string& esperado, const std::string& obtido) {
    const auto a = linhasDe(esperado), b = linhasDe(obtido);
    std::string s;
    // Lists at most five differing lines, numbered from 1. A line past the end of either side
    // shows as "(fim)", so a merely longer file shows its extra lines against "(fim)".
    for (size_t n = 0, mostradas = 0; n < std::max(a.size(), b.size()) && mostradas < 5; ++n) {
        const std::string la = n < a.size() ? a[n] : "(fim)", lb = n < b.size() ? b[n] : "(fim)";
        if (la == lb) continue;
        s += "linha " + std::to_string(n + 1) + "\n  esperada: " + la + "\n  obtida:   " + lb + "\n";
        ++mostradas;
    }
    return s;
}

// Used only in the message of a refused write, to show the pending rows that blocked it.
std::string pendencias(Programa& p) {
    std::string s;
    for (const auto& l : p.banco->consulta("SELECT Nu_Mensagem, No_Mensagem FROM ERRO_PENDENCIA").linhas)
        s += textoDe(l[0]) + " " + textoDe(l[1]) + "\n";
    return s;
}

// Comparing dot-formatted text makes a failed EXPECT_EQ print both amounts legibly.
std::string textoMoeda(Moeda m) { return m.paraTextoPonto(); }

// Reads the values the forms show, opening each grid form once.
class LeitorValores {
public:
    // ctx_ is built from perfil_, so the profile must be loaded first. Keeping the context in an
    // optional lets its construction wait until after CarregaPerfil.
    LeitorValores(Programa& p, std::int64_t declaracao) : p_(p), declaracao_(declaracao) {
        CarregaPerfil(perfil_, *p.banco, declaracao);
        ctx_.emplace(p, perfil_);
    }

    // List values come from their own table. Cell and rate values come from a grid form that is
    // opened on screen once and then cached in fichas_.
    std::optional<Moeda> valor(const ValorEsperado& v) {
        if (v.tipo == TipoValorEsperado::Lista) return daLista(v);
        const ModeloFicha* m = ficha(v.ficha);
        if (!m) return std::nullopt;
        if (v.tipo == TipoValorEsperado::Percentual) {
            // Rates are indexed by month and by the position IndicePercentual gives the item. An
            // item without a rate, or a month outside 1..12, yields nullopt, which the test
            // reports as a missing value.
            const int i = IndicePercentual(v.ficha, v.linha);
            if (i < 0 || v.mes < 1 || v.mes > 12) return std::nullopt;
            return m->percentuais[static_cast<size_t>(v.mes)][static_cast<size_t>(i)];
        }
        const int linha = m->linhaDoItem(v.linha);
        if (linha < 0) return std::nullopt;
        Moeda total;
        bool achou = false;
        // Sums the item's row over the value columns: with mes 0 every column counts, otherwise
        // only the column whose period equals the month. A blank cell counts as zero, but
        // non-numeric text makes the whole value missing. Example: cells showing 900,00 and blank
        // in months 1 and 2 give 900,00 for mes 0, 900,00 for mes 1 and 0 for mes 2.
        for (int c = kPrimeiraColunaValor; c <= m->ultimaColuna; ++c) {
            const int periodo = PeriodoDaColuna(*m, ctx_->perfil(), c);
            if (v.mes != 0 && periodo != v.mes) continue;
            const std::string texto(Apara(TextoExibido(*m, linha, c)));
            const auto n = texto.empty() ? std::optional<Moeda>(Moeda()) : LeNumeroBR(texto);
            if (!n) return std::nullopt;
            total += *n;
            achou = true;
        }
        // When no column matches, such as a month outside the declaration's period, the result is
        // nullopt rather than zero.
        return achou ? std::optional<Moeda>(total) : std::nullopt;
    }

private:
    // Opens each form at most once and reuses it afterwards. A failed open is not cached, so it is
    // tried again on the next request. Pointers into the std::map stay valid as later forms are
    // added.
    const ModeloFicha* ficha(const std::string& nome) {
        auto it = fichas_.find(nome);
        if (it == fichas_.end()) {
            auto m = AbreFichaNaTela(*ctx_, nome);
            if (!m) return nullptr;
            it = fichas_.emplace(nome, std::move(*m)).first;
        }
        return &it->second;
    }

    std::optional<Moeda> daLista(const ValorEsperado& v) {
        const DefinicaoLista* def = DefinicaoDaLista(v.ficha);
        if (!def) return std::nullopt;
        // Unlike grid forms, a list is loaded afresh for every expected line. A row count is
        // returned as an amount, so 8 rows compare equal to "lista 06 linhas = 8".
        ListaFicha lista(*p_.banco, *def, declaracao_);
        lista.carrega();
        if (v.linha == kQuantidadeLinhasLista) return Moeda::deInteiro(lista.quantidade());
        return TotalDaLista(lista).valor;
    }

    Programa& p_;
    std::int64_t declaracao_;
    PerfilDeclaracao perfil_;
    std::optional<ContextoCalculo> ctx_;
    std::map<std::string, ModeloFicha> fichas_;
};

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, ImportadaEGravadaComoODecGuardado) {
    const fs::path caso = raizGolden() / GetParam();
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    ASSERT_TRUE(p);

    // Import errors are collected first so that a failed import prints them. A golden case must
    // also import with no errors at all.
    const ResultadoImportacao r = LerDisquete(*p, ui, (caso / "entrada.txt").string());
    std::string erros;
    for (const auto& e : LeErrosImportacao(*p->banco))
        erros += e.CO_SEQUENCIA + " " + e.No_Pasta + " " + e.Nu_Mensagem + " " + e.No_Campo + "\n";
    ASSERT_TRUE(r.importada) << erros;
    EXPECT_EQ(erros, "") << "a golden declaration imports without problems";
    // Clearing the import rows means any rows pendencias shows on a refused write come from the
    // write check.
    LimpaErrosImportacao(*p->banco);

    ConfirmaGravacao cg(*p, ui, {r.chave});
    cg.prepara();
    ASSERT_TRUE(cg.estado().gravar) << cg.estado().mensagem << "\n" << pendencias(*p);
    const ResultadoGravacao g = cg.grava(UnidadePrograma(p->CaminhoPrograma));
    ASSERT_EQ(g.fim, FimGravacao::Gravada);

    const fs::path guardado = caso / g.arquivo.filename();
    const std::string escrito = leBytes(g.arquivo);
    // In generation mode the written file overwrites the kept one before the comparison, so that
    // comparison passes and the run only refreshes the .DEC.
    if (gerando()) fs::copy_file(g.arquivo, guardado, fs::copy_options::overwrite_existing);
    // A missing .DEC fails the case, but the expected values below are still checked.
    if (!fs::exists(guardado)) {
        ADD_FAILURE() << guardado << " ausente (VELT_GOLDEN_GERA=1 o grava)";
    } else {
        const std::string esperado = leBytes(guardado);
        EXPECT_TRUE(escrito == esperado) << g.arquivo.filename() << " difere:\n" << diferencas(esperado, escrito);
    }

    const fs::path arquivoValores = caso / "esperado.txt";
    // esperado.txt is optional; without it only the bytes are compared.
    if (!fs::exists(arquivoValores)) return;
    const auto lidos = LeValoresEsperados(leBytes(arquivoValores));
    ASSERT_TRUE(lidos.erro.empty()) << "esperado.txt: " << lidos.erro;
    LeitorValores leitor(*p, r.chave);
    for (const auto& v : lidos.valores) {
        const auto obtido = leitor.valor(v);
        // The ASSERT stops at the first value that cannot be read, whereas each mismatched amount
        // is reported separately.
        ASSERT_TRUE(obtido) << "esperado.txt linha " << v.linhaArquivo << ": valor inexistente";
        EXPECT_EQ(textoMoeda(*obtido), textoMoeda(v.valor)) << "esperado.txt linha " << v.linhaArquivo << ": " << v.texto;
    }
}

// The case folder's name becomes the test name, so it must be a valid gtest parameter name.
INSTANTIATE_TEST_SUITE_P(Casos, Golden, testing::ValuesIn(casosGolden()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
