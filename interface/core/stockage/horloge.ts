/** The store's clock, one object so that tests can set the time it reads. */
export const horloge = {
  maintenantMs(): number {
    return Date.now();
  },
  maintenantIso(): string {
    return new Date(horloge.maintenantMs()).toISOString();
  },
};
