#!/usr/bin/env bash
# Runs every benchmark of the build and prints, for each job, its CPU time,
# the floor measured in the same run and their ratio, as a table.
#   scripts/bancada.sh [--json] [PASTA_DA_CONSTRUCAO]    (default: build)
# The floors are what the job cannot avoid (reading the same rows, writing the
# same bytes, inserting the same rows, SQLite's own check and compaction); a
# job close to its floor has little left to gain. Jobs without a floor show
# their time alone. Needs python3 to read the benchmarks' JSON.
set -euo pipefail
cd "$(dirname "$0")/.."
JSON=0
if [ "${1:-}" = "--json" ]; then JSON=1; shift; fi
BUILD="${1:-build}"
[ -x "$BUILD/bin/bench_gravacao" ] ||
  { echo "ERRO: benchmarks ausentes em $BUILD/bin (cmake --build $BUILD)" >&2; exit 1; }
saidas=$(mktemp -d)
trap 'rm -rf "$saidas"' EXIT
export QT_QPA_PLATFORM=offscreen
for b in "$BUILD"/bin/bench_*; do
  nome=$(basename "$b")
  echo "== $nome" >&2
  "$b" --benchmark_format=json --benchmark_out="$saidas/$nome.json" --benchmark_out_format=json >/dev/null
done

# job | benchmark program | job's benchmark | floor's benchmark (empty: none)
python3 - "$saidas" "$JSON" <<'PY'
import json, os, sys
pasta, como_json = sys.argv[1], sys.argv[2] == "1"
tempos = {}
for arq in os.listdir(pasta):
    prog = arq[:-5]
    for b in json.load(open(os.path.join(pasta, arq)))["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        fator = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        tempos[(prog, b["name"].split("/")[0])] = b["cpu_time"] * fator
TAREFAS = [
    ("gravar a declaração máxima", "bench_gravacao", "BM_GravaDeclaracaoMaxima", "BM_PisoLeituraEEscrita"),
    ("gravar: só bytes e CRC-32", "bench_gravacao", "BM_GravaDeclaracaoMaxima", "BM_PisoEscritaMaisCrc32"),
    ("importar a declaração máxima", "bench_importacao", "BM_ImportaMaxima", "BM_PisoInsercaoDireta"),
    ("verificar a declaração máxima", "bench_verificacao", "BM_VerificaDeclaracaoMaxima", "BM_PisoLeitura"),
    ("cópia de segurança", "bench_copia", "BM_Copia", "BM_PisoLeitura"),
    ("recuperar a cópia", "bench_copia", "BM_Recuperacao", "BM_PisoInsercao"),
    ("início com 1 000 declarações", "bench_inicio", "BM_InicioMilDeclaracoes", "BM_PisoIntegridadeECompactacao"),
    ("painel de 1 000 declarações", "bench_painel", "BM_PainelMilDeclaracoes", "BM_PisoEstadoPainel"),
    ("declaração máxima em PDF", "bench_impressao", "BM_DeclaracaoMaximaEmPdf", None),
    ("descrição das páginas", "bench_impressao", "BM_DescricaoDasPaginas", None),
    ("recalcular 04B de doze meses", "bench_calculo", "Recalcula04BDozeMeses", None),
    ("tecla e mudança de mês na 04B", "bench_digitacao", "DigitaEMudaDeMes04B", None),
]
linhas = []
for tarefa, prog, bm, piso in TAREFAS:
    t = tempos.get((prog, bm))
    p = tempos.get((prog, piso)) if piso else None
    linhas.append({"tarefa": tarefa, "benchmark": f"{prog}/{bm}", "ms": t,
                   "piso": f"{prog}/{piso}" if piso else None, "piso_ms": p,
                   "razao": (t / p) if (t is not None and p) else None})
if como_json:
    print(json.dumps(linhas, ensure_ascii=False, indent=2))
    sys.exit(0)
fmt = lambda v, d=2: "-" if v is None else f"{v:.{d}f}"
print(f"{'tarefa':<32} {'CPU (ms)':>10} {'piso (ms)':>10} {'razão':>7}")
for l in linhas:
    print(f"{l['tarefa']:<32} {fmt(l['ms']):>10} {fmt(l['piso_ms']):>10} {fmt(l['razao'], 1) + ('×' if l['razao'] else ''):>7}")
PY
