#!/usr/bin/python3
"""A coordinate file converted on a Dask cluster equals one run.

A local Dask cluster of two worker processes takes a file of points in
partitions; each task pipes its partition through
``Tarvik --batch --catalogue FILE -`` with a catalogue that no store
knows (the starter catalogue and one entry of its own, as
``Tarvik --export-catalogue`` writes them). The joined results must equal
one run over the whole file, byte for byte, and no worker may touch the
store it would otherwise use.

Usage: dask_batch.py TARVIK   (the Tarvik program; its folder holds
RegKey.txt and Tarvik.txt, as an installed program's does)
"""
import os
import subprocess
import sys
import tempfile

try:
    from dask.distributed import Client, LocalCluster
except ImportError:
    sys.exit("dask_batch.py: Dask is missing (Debian packages python3-dask and python3-distributed)")

LINES = 400_000
PARTITIONS = 8
# An entry the starter catalogue lacks: a worker knows it only from the file.
EXTRA_ENTRY = "MYLCC=Lambert sur ED50,4,ED50,4,0,0,49,44,3,46.5,700000,6600000"
OPTIONS = ["--from", "WGS84", "--from-unit", "DDEC", "--to", "MYLCC", "--to-unit", "M"]


def convert(tarvik, catalogue, text, environment):
    """One filter run of Tarvik over text; its output, or an exception."""
    run = subprocess.run([tarvik, "--batch", *OPTIONS, "--catalogue", catalogue, "-"],
                         input=text.encode(), capture_output=True, env=environment, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"Tarvik exited {run.returncode}: {run.stderr.decode()}")
    return run.stdout.decode()


def points():
    """Points over France and around, one per line, the same on every run."""
    return "".join(f"{42 + (i % 997) * 0.009:.6f} {-4 + (i % 1009) * 0.012:.6f}\n" for i in range(LINES))


def main():
    tarvik = os.path.abspath(sys.argv[1])
    starter = os.path.join(os.path.dirname(tarvik), "Tarvik.txt")
    with tempfile.TemporaryDirectory() as work:
        catalogue = os.path.join(work, "catalogue.txt")
        with open(starter, encoding="utf-8") as source, open(catalogue, "w", encoding="utf-8") as out:
            out.write(source.read() + "\n" + EXTRA_ENTRY + "\n")
        # The store a worker would use if it read one: it must stay absent.
        untouched = os.path.join(work, "never.sqlite")
        environment = dict(os.environ, TARVIK_REGISTRY=untouched, HOME=work)

        text = points()
        one_run = convert(tarvik, catalogue, text, environment)

        lines = text.splitlines(keepends=True)
        size = -(-len(lines) // PARTITIONS)
        partitions = ["".join(lines[i:i + size]) for i in range(0, len(lines), size)]
        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                          local_directory=work) as cluster, Client(cluster) as client:
            futures = client.map(convert, [tarvik] * len(partitions), [catalogue] * len(partitions), partitions,
                                 [environment] * len(partitions), pure=False)
            results = client.gather(futures)
            workers = len(client.scheduler_info()["workers"])

        joined = "".join(results)
        failures = []
        if workers != 2:
            failures.append(f"{workers} workers instead of 2")
        if joined != one_run:
            failures.append("the cluster's result differs from one run")
        if one_run.count("\n") != LINES:
            failures.append(f"{one_run.count(chr(10))} result lines for {LINES} points")
        if os.path.exists(untouched):
            failures.append("a store was created")
        for failure in failures:
            print("dask_batch.py:", failure, file=sys.stderr)
        print(f"{LINES} points in {len(partitions)} partitions on {workers} workers: "
              f"{'equal' if joined == one_run else 'different'} to one run")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
