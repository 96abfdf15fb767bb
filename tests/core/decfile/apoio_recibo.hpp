#pragma once
// A written declaration and an authentic receipt file beside it, for the tests
// of the receipt reader and its printout.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "apoio_declaracao.hpp"
#include "decfile/arquivo_recibo.hpp"
#include "decfile/autenticacao_recibo.hpp"
#include "decfile/gravar_kvb.hpp"

namespace velt::teste {

// Writes the declaration (with its representative) into its folder on the program's drive.
inline std::filesystem::path GravaDeclaracaoExemplo(AmbienteGravacao& a, const DadosDeclaracao& d = {}) {
    const auto decl = a.insereDeclaracao(d);
    a.insereRepresentante(decl);
    const auto r = GravarDeclaracaoKVB(a.p(), a.ui, decl, a.fichas(decl), UnidadePrograma(a.p().CaminhoPrograma));
    a.ui.limpa();
    return r.arquivo;
}

// Header positions 102 to 111 of a written file.
inline std::string ValorCabecalho(const std::filesystem::path& dec) {
    std::ifstream in(dec, std::ios::binary);
    std::string l;
    std::getline(in, l);
    return l.substr(101, 10);
}

// An authentic receipt of the file, delivered on 15/05/2008 at 14:30:05.
inline ArquivoRecibo ReciboAutentico(const std::filesystem::path& dec, std::optional<DadosMulta> multa = {}) {
    ArquivoRecibo r;
    r.cnpj = dec.filename().string().substr(0, 14);
    r.dataEntrega = "15052008";
    r.horaEntrega = "143005";
    r.codigoDeclaracao = ValorCabecalho(dec);
    r.numeroRecibo = NumeroReciboAutentico(r.cnpj, r.codigoDeclaracao, MomentoDe(r.dataEntrega, r.horaEntrega));
    r.multa = std::move(multa);
    return r;
}

// The receipt file beside the declaration, named like it.
inline std::filesystem::path CaminhoRecibo(const std::filesystem::path& dec) {
    auto p = dec;
    p.replace_extension(".REC");
    return p;
}

}  // namespace velt::teste
