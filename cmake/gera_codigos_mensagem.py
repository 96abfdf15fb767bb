#!/usr/bin/env python3
"""Writes the named message codes of the message table as a C++ header.

    gera_codigos_mensagem.py CB_MENSAGENS.csv saida.hpp

Each row gives CO_MENSAGEM (six digits) and _Nome (a C++ identifier, capitalised
words). A missing, malformed or repeated code or name stops the build with the
row's line. The header is rewritten only when its content changes, so editing a
message text rebuilds nothing.
"""
import csv
import os
import re
import sys

CODIGO = re.compile(r"[0-9]{6}")
NOME = re.compile(r"[A-Z][A-Za-z0-9]*")


def le_tabela(caminho):
    erros = []
    entradas = []
    codigos, nomes = {}, {}
    with open(caminho, encoding="utf-8", newline="") as f:
        leitor = csv.DictReader(f)
        for coluna in ("CO_MENSAGEM", "_Nome"):
            if coluna not in (leitor.fieldnames or []):
                return [], [f"{caminho}:1: column {coluna} missing"]
        inicio = leitor.line_num + 1
        for linha in leitor:
            onde = f"{caminho}:{inicio}"
            inicio = leitor.line_num + 1
            codigo = (linha["CO_MENSAGEM"] or "").strip()
            nome = (linha["_Nome"] or "").strip()
            if not CODIGO.fullmatch(codigo):
                erros.append(f"{onde}: invalid message code '{codigo}' (six digits)")
            elif codigo in codigos:
                erros.append(f"{onde}: code {codigo} repeated (first at line {codigos[codigo]})")
            if not NOME.fullmatch(nome):
                erros.append(f"{onde}: invalid name '{nome}' for {codigo} "
                             "(letters and digits, starting with a capital letter)")
            elif nome in nomes:
                erros.append(f"{onde}: name {nome} repeated (first at line {nomes[nome]})")
            codigos.setdefault(codigo, onde.rsplit(":", 1)[1])
            nomes.setdefault(nome, onde.rsplit(":", 1)[1])
            entradas.append((codigo, nome))
    if not entradas:
        erros.append(f"{caminho}: no message")
    return entradas, erros


def cabecalho(entradas, origem):
    linhas = [
        f"// Generated from {origem} at build time: edit the table, not this file.",
        "#pragma once",
        "#include <array>",
        "#include <string_view>",
        "",
        "namespace velt::msg {",
        "",
        "// A message code: the six digits of CO_MENSAGEM. A plain C string, so it",
        "// goes wherever a code went before (std::string, std::string_view, const char*).",
        "using CodigoMensagem = const char*;",
        "",
    ]
    largura = max(len(n) for _, n in entradas)
    for codigo, nome in entradas:
        linhas.append(f'inline constexpr CodigoMensagem {nome:<{largura}} = "{codigo}";')
    linhas += [
        "",
        "struct MensagemNomeada {",
        "    std::string_view nome;",
        "    std::string_view codigo;",
        "};",
        "",
        "// Every message of the table, in its order.",
        f"inline constexpr std::array<MensagemNomeada, {len(entradas)}> kTodas{{{{",
    ]
    for codigo, nome in entradas:
        linhas.append(f'    {{"{nome}", {nome}}},')
    linhas += ["}};", "", "}  // namespace velt::msg", ""]
    return "\n".join(linhas)


def main(argv):
    if len(argv) != 3:
        print("usage: gera_codigos_mensagem.py CB_MENSAGENS.csv saida.hpp", file=sys.stderr)
        return 2
    entrada, saida = argv[1], argv[2]
    entradas, erros = le_tabela(entrada)
    if erros:
        for e in erros:
            print(f"error: {e}", file=sys.stderr)
        return 1
    texto = cabecalho(entradas, os.path.basename(entrada))
    try:
        with open(saida, encoding="utf-8") as f:
            if f.read() == texto:
                return 0
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(saida)), exist_ok=True)
    provisorio = saida + ".novo"
    with open(provisorio, "w", encoding="utf-8") as f:
        f.write(texto)
    os.replace(provisorio, saida)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
