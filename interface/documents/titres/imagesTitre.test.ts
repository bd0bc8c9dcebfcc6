import { afterEach, expect, it, vi } from "vitest";
import { imagesTitreServies } from "./imagesTitre";

afterEach(() => vi.unstubAllGlobals());

it("images servies : un échec est réessayé, puis les trois sont lues une fois en data URL PNG", async () => {
  let disponibles = false;
  const fetch = vi.fn(async (adresse: string) =>
    disponibles
      ? new Response(new Uint8Array([0x89, 0x50, 0x4e, 0x47, adresse.length]), {
          headers: { "content-type": "application/octet-stream" },
        })
      : new Response("absent", { status: 404 }),
  );
  vi.stubGlobal("fetch", fetch);

  await expect(imagesTitreServies()).rejects.toThrow(/^image « \/medias\/titres\/.+\.png » indisponible \(HTTP 404\)$/);
  disponibles = true;
  const images = await imagesTitreServies();
  const octets = (adresse: string) => Buffer.from([0x89, 0x50, 0x4e, 0x47, adresse.length]).toString("base64");
  expect(images).toEqual({
    logo: `data:image/png;base64,${octets("/medias/titres/logo-zivaro.png")}`,
    signature: `data:image/png;base64,${octets("/medias/titres/signature-zivaro.png")}`,
    cachet: `data:image/png;base64,${octets("/medias/titres/cachet-zivaro.png")}`,
  });
  const appels = fetch.mock.calls.length;
  expect(await imagesTitreServies()).toBe(images);
  expect(fetch).toHaveBeenCalledTimes(appels);
});
