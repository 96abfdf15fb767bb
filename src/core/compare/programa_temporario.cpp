/*
 * Builds a throw-away program in a fresh temporary folder, loads it with an interaction that shows
 * nothing and only records texts, and imports a declaration file into it. The constructor copies
 * the pristine files into the folder and then creates and loads the Programa. A half-built object
 * never reaches its destructor, so any failure there releases the program and removes the folder
 * itself before rethrowing as ErroComparacao. Importa turns a failed import into one message made
 * of the recorded texts and the first error rows.
 */
#include "compare/programa_temporario.hpp"

#include "base/fim_programa.hpp"
#include "base/texto.hpp"
#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"
#include "shell/inicializacao.hpp"

#include <stdlib.h>

#include <system_error>

namespace fs = std::filesystem;

namespace velt {

// Each text is recorded, and the answer chosen declines: No to yes/no questions, Cancel wherever a
// Cancel button exists, and Ok for a plain Ok message.
int InteracaoRegistrada::exibe(const Mensagem& m) {
    textos_.push_back(m.texto);
    switch (decompoeBotoes(m.botoes).botoes) {
        case ConjuntoBotoes::SimNao:
        case ConjuntoBotoes::SimNaoCancelar: return Resposta::Nao;
        case ConjuntoBotoes::OkCancelar:
        case ConjuntoBotoes::RepetirCancelar:
        case ConjuntoBotoes::AbortarRepetirIgnorar: return Resposta::Cancelar;
        case ConjuntoBotoes::Ok: break;
    }
    return Resposta::Ok;
}

namespace {

fs::path criaPastaTemporaria() {
    // mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the
    // directory, so the edited template is the path returned.
    std::string modelo = (fs::temp_directory_path() / "velt2008-comparacao-XXXXXX").string();
    if (!mkdtemp(modelo.data()))
        throw ErroComparacao("Não foi possível criar a pasta temporária da comparação (" +
                                 std::error_code(errno, std::generic_category()).message() + ").",
                             CodigoSaida::Falha);
    return modelo;
}

}  // namespace

ProgramaTemporario::ProgramaTemporario(const fs::path& pastaPristina, const Credenciais& credenciais)
    : pasta_(criaPastaTemporaria()) {
    try {
        PreparaPastaPrograma(pasta_, pastaPristina);
        p_ = std::make_unique<Programa>();
        p_->CaminhoPrograma = pasta_;
        p_->credenciais = credenciais;
        CarregaPrograma(*p_, ui_);
    } catch (const FimDoPrograma& e) {
        // The program is released before the folder is removed, the same order the destructor
        // keeps, and removal errors are ignored so the original failure is what gets reported.
        p_.reset();
        std::error_code ec;
        fs::remove_all(pasta_, ec);
        throw ErroComparacao(e.what(), CodigoSaida::Falha);
    } catch (const std::exception& e) {
        p_.reset();
        std::error_code ec;
        fs::remove_all(pasta_, ec);
        throw ErroComparacao(std::string("Não foi possível preparar a comparação: ") + e.what(), CodigoSaida::Falha);
    }
}

ProgramaTemporario::~ProgramaTemporario() {
    // The program is destroyed before the folder it lives in is removed; a failed removal is
    // ignored.
    p_.reset();
    std::error_code ec;
    fs::remove_all(pasta_, ec);
}

std::int64_t ProgramaTemporario::Importa(const fs::path& arquivo) {
    const ResultadoImportacao r = LerDisquete(*p_, ui_, arquivo);
    if (r.importada) return r.chave;
    std::string motivo = "O arquivo " + TextoVisivel(arquivo.string()) + " não pôde ser lido como declaração.";
    for (const auto& t : ui_.textos()) motivo += "\n" + TextoVisivel(t, true);
    // Error rows are read from the scratch database, where the failed import left them. Only ten
    // are listed: 13 rows give ten lines plus "(mais 3 erros)".
    const auto erros = LeErrosImportacao(*p_->banco);
    constexpr size_t kMostrados = 10;
    for (size_t i = 0; i < erros.size() && i < kMostrados; ++i)
        motivo += "\nRegistro " + erros[i].CO_SEQUENCIA + " - " + erros[i].Nu_Mensagem + ": " +
                  TextoVisivel(erros[i].No_Mensagem);
    if (erros.size() > kMostrados)
        motivo += "\n(mais " + std::to_string(erros.size() - kMostrados) + " erros)";
    throw ErroComparacao(motivo, CodigoSaida::Falha);
}

}  // namespace velt
